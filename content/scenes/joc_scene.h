#pragma once
// The game scene "Joc": the virus rig, the widgets, the tutorial video player, the music, and
// last the object carrying the controller (game::controlJuego) with every reference wired. The
// vehicle and the level's objects are not part of the scene: the controller's creation call has
// them copied from the templates it is given.

#include <vector>

#include "engine/core/world.h"
#include "engine/media/video_player.h"
#include "game/state/scene_names.h"

namespace content {

/// Names of the scene's own objects besides the widgets.
inline constexpr const char* kControllerObjectName = "controlJuego";
inline constexpr const char* kCanvasObjectName = "canvas";

/// The tutorial clips in playing order: dragging to throw, aiming with the slider, masks,
/// touching the vehicle.
std::vector<engine::VideoClip> tutorialClips();

/// Builds the scene's objects into `world`; meant to run as the builder of a scene load.
void buildJocScene(engine::World& world);

/// Registers "Joc" with `world`.
void registerGameScenes(engine::World& world);

}  // namespace content
