#pragma once
// The virus rig ("virusICamara"): the object the launch moves along its own axes (+x forward,
// +y up, +z to its left), carrying the virus model and the view camera.
//
//   virusICamara (Body) ─┬─ virus (contolPlayer, trigger sphere, solid sphere)
//                        │    ├─ modelo ── aspecto ─┬─ vivo   (controlBicho shows the skin here)
//                        │    │                     └─ muerto (inactive)
//                        │    └─ sombra (its contact shadow on the floor, see floor_shadow.h)
//                        └─ camara (Camera, at the aim view, looking along the rig's +x)

#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/core/scene_template.h"

namespace content {

/// The virus's trigger radius and the (slightly smaller) radius of its solid body.
inline constexpr float kVirusTriggerRadius = 1.2f;
inline constexpr float kVirusSolidRadius = 1.0f;
/// Downward tilt of the camera, degrees, so that the virus sits a little below the middle.
inline constexpr float kCameraPitchDegrees = 10;
/// The camera's starting local position (the aim view).
inline constexpr engine::Vec3 kCameraStart{-23, 4, 0};
/// Where the rig stands in the game scene before the level's builder moves it by the map's own
/// offset; the vehicles are laid out so that from here plus each offset a first throw reaches
/// a passenger.
inline constexpr engine::Vec3 kRigStart{20, 0, 0};
/// Orbit speed while perched and spin speed in flight, degrees per second.
inline constexpr float kOrbitDegreesPerSecond = 90;
inline constexpr float kSpinDegreesPerSecond = 540;

struct VirusRig {
  engine::SceneObject* rig = nullptr;
  engine::SceneObject* virus = nullptr;
  engine::SceneObject* camara = nullptr;
};

/// Builds the rig into `rig`, which must have no children yet, names it "virusICamara" and puts it
/// at kRigStart in its parent's frame.
VirusRig buildVirusRig(engine::SceneObject& rig);

/// The rig as a template (for worlds that copy it rather than build it in place).
engine::SceneTemplate virusRigTemplate();

}  // namespace content
