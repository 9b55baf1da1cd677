#pragma once
// Fixed objects the level builder places: the bus's wall fans, the metro's ceiling fumigator,
// and the respawn circles that some vehicles carry.

#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/core/scene_template.h"

namespace content {

/// How far a fan's wind zone reaches in front of it (about a third of the bus's width).
inline constexpr float kWindReach = 27;
/// Side of the wind zone's square cross-section.
inline constexpr float kWindWidth = 12;
/// How far above its place the fumigator's housing reaches (to the metro's ceiling).
inline constexpr float kFumigatorHousingDepth = 2.2f;
/// How far below its place the spray reaches.
inline constexpr float kSprayReach = 28;
/// Radius of a respawn circle's trigger.
inline constexpr float kCircleRadius = 2.5f;

/// A fan hanging high in the cabin, blowing along its own +z: a solid housing ("Mapa") and a
/// wind trigger tagged `windTag` from the housing to kWindReach in front of it.
engine::SceneTemplate wallFan(std::string_view windTag);

/// The ceiling fumigator, meant to be copied with the ceiling rotation (its own +z up, -z down):
/// a housing up to the ceiling, a nozzle whose particles spray along the nozzle's +y (down),
/// and the spray object (inactive, trigger tagged "Fumigador") that controlFumigador switches.
engine::SceneTemplate ceilingFumigator();

/// A respawn circle at `at` in `parent`'s frame, its ring facing along x turned by
/// `headingDegrees` about y: a ring of lights with a trigger tagged "Circulo" that the virus
/// hides by touching it.
engine::SceneObject& addRespawnCircle(engine::SceneObject& parent, std::string name, engine::Vec3 at,
                                      float headingDegrees = 0);

}  // namespace content
