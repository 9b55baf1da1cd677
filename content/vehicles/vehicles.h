#pragma once
// The vehicle templates the level builder copies into the game scene, indexed by map number:
// 0 the tutorial room, 1 the bus, 2 the plane, 3 the metro car. Each is copied with its own
// placement, at the world origin and unturned, so that the seat lists' world coordinates are
// its model coordinates. Each has a solid body tagged "Mapa" (shell, seats, fittings), a
// "Limite" trigger around the whole cabin, and (tutorial and bus) respawn circles.

#include <vector>

#include "content/vehicles/cabin.h"
#include "engine/core/scene_template.h"

namespace content {

/// The cabins' interiors (x along the vehicle, y up, z across).
inline constexpr Cabin kTutorialCabin{.low = {-22, -34, -22}, .high = {56, 22, 22}};
inline constexpr Cabin kBusCabin{.low = {-178, -38.5f, -40}, .high = {150, 32, 40}};
inline constexpr Cabin kPlaneCabin{.low = {-625, -45.34f, -52}, .high = {560, 30, 62}};
inline constexpr Cabin kMetroCabin{.low = {-630, -34.2f, -33.5f}, .high = {185, 42, 33.5f}};

/// Where the tutorial room's one passenger sits: on a bench facing the virus's start, so that a
/// plain forward throw of a few hundred pixels comes down on its head.
inline constexpr engine::Vec3 kTutorialSeat{29.5f, -24, -3.34f};
inline constexpr float kTutorialSeatHeading = -90;

engine::SceneTemplate tutorialRoom();
engine::SceneTemplate busTemplate();
engine::SceneTemplate planeTemplate();
engine::SceneTemplate metroTemplate();

/// mapas[0..3]: tutorial room, bus, plane, metro.
std::vector<engine::SceneTemplate> vehicleTemplates();

}  // namespace content
