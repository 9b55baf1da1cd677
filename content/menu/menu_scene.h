#pragma once
// The menu scene "Menu": the menu camera, the object that carries `controlMenu`, the music,
// the tips video player, and a canvas laid out for a portrait 1080x1920 reference screen with
// every widget of the controller, each named by its field name. The scene starts on the title
// screen; the map and level screens, the tips panels, the close button, the video surface, the
// unlock button, the missing-stars message and the loading screen start hidden.

#include "engine/core/world.h"
#include "game/state/scene_names.h"

namespace content {

/// Builds the menu scene into `world` (a SceneBuilder).
void buildMenuScene(engine::World& world);
/// Registers buildMenuScene as the scene "Menu" of `world`.
void registerMenuScene(engine::World& world);

}  // namespace content
