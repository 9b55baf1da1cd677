#pragma once
// The parts of the menu's canvas, each built in scene (drawing) order under `canvas` and handed
// to the controller. Used only by the menu scene's builder.

#include "engine/core/scene_object.h"
#include "engine/media/video_player.h"
#include "game/menu/SettingsPanel.h"
#include "game/menu/controlMenu.h"

namespace content::menu_parts {

/// The title picture, the total of stars, the arrows, the carousel label, the missing-stars
/// message, the unlock button and Play.
void buildTitleScreen(engine::SceneObject& canvas, game::controlMenu& menu);
/// The map screen's background and title, the three vehicles, the tutorial and the way home.
void buildMapScreen(engine::SceneObject& canvas, game::controlMenu& menu);
/// The level screen's background and title, the way back, the tips button and the 3x4 grid of
/// level buttons, each holding its number label and its star image.
void buildLevelScreen(engine::SceneObject& canvas, game::controlMenu& menu);
/// The three tips panels (each with its two tip buttons), the video surface fed by `player`
/// and the close button; the panels keep taps off the level screen.
void buildTipsOverlay(engine::SceneObject& canvas, game::controlMenu& menu, engine::VideoPlayer& player);
/// The title screen's settings button (beside Play, leaving with it), and the settings panel over
/// the title screen: the two volume sliders, the vibration switch and the close button.
void buildSettingsPanel(engine::SceneObject& canvas, game::SettingsPanel& settings, game::controlMenu& menu);
/// The loading screen with the level's three targets and three times; it takes every tap.
void buildLoadingScreen(engine::SceneObject& canvas, game::controlMenu& menu);

}  // namespace content::menu_parts
