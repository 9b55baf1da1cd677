/*
 * Assembles the menu scene and registers its builder with the world. The controller comes first,
 * then the sound and video objects, whose handles it receives, and then the canvas, whose builders
 * fill in the controller's widget fields as they go. Picture names, sound names and the skins with
 * their prices are filled in last.
 */
#include "content/menu/menu_scene.h"

#include "content/menu/menu_screens.h"
#include "content/menu/menu_skins.h"
#include "content/menu/tip_clips.h"
#include "engine/core/scene_object.h"
#include "engine/media/music_source.h"
#include "engine/render/camera.h"
#include "game/menu/LockedAnswer.h"
#include "game/menu/SettingsPanel.h"
#include "game/menu/controlMenu.h"

namespace content {

void buildMenuScene(engine::World& world) {
  world.createObject("camara").add<engine::Camera>(engine::CameraDef{.fieldOfViewDegrees = 60});

  engine::SceneObject& controller = world.createObject("controlMenu");
  game::controlMenu& menu = controller.add<game::controlMenu>();
  // The answer component sits on the controller's own object, and the controller reaches it
  // through a handle.
  menu.lockedAnswer = controller.handleTo(controller.add<game::LockedAnswer>());
  engine::SceneObject& settingsObject = world.createObject("settings");
  game::SettingsPanel& settings = settingsObject.add<game::SettingsPanel>();
  settings.soBoton = "soBoton";

  engine::SceneObject& fondo = world.createObject("soFondo");
  fondo.add<engine::MusicSource>(engine::MusicDef{.clip = "soFondo", .volume = 0.6f, .loop = true});
  menu.soFondo = fondo.handle();
  engine::SceneObject& loading = world.createObject("soLoading");
  loading.add<engine::MusicSource>(engine::MusicDef{.clip = "soLoading", .volume = 1, .loop = true});
  // Both music objects loop, but this one is switched off as soon as it is built, so the scene
  // opens with only `soFondo` active.
  loading.setActive(false);
  menu.soLoading = loading.handle();

  engine::SceneObject& playerObject = world.createObject("videoPlayer");
  auto& player = playerObject.add<engine::VideoPlayer>();
  menu.videoPlayer = playerObject.handleTo(player);
  menu.videoClip = tipClips();

  engine::SceneObject& canvas = world.createObject("canvas");
  // The order of these calls is the drawing order, so the loading screen ends up over everything
  // else. The title screen must also come before the settings panel, which hangs its button under
  // `menu.butonPlay`.
  menu_parts::buildTitleScreen(canvas, menu);
  menu_parts::buildMapScreen(canvas, menu);
  menu_parts::buildLevelScreen(canvas, menu);
  menu_parts::buildTipsOverlay(canvas, menu, player);
  menu_parts::buildSettingsPanel(canvas, settings, menu);
  menu_parts::buildLoadingScreen(canvas, menu);

  // These strings must match the names used in addMenuPictures.
  menu.bloquearAvion = "bloquearAvion";
  menu.bloquearBus = "bloquearBus";
  menu.bloquearMetro = "bloquearMetro";
  menu.imagemAvion = "imagemAvion";
  menu.imagemBus = "imagemBus";
  menu.imagemMetro = "imagemMetro";
  menu.bloquearNivel = "bloquearNivel";
  menu.desbloquearNivel = "desbloquearNivel";
  menu.fotoNoEstrella = "fotoNoEstrella";
  menu.fotoUnaEstrella = "fotoUnaEstrella";
  menu.fotoDosEstrella = "fotoDosEstrella";
  menu.fotoTresEstrella = "fotoTresEstrella";

  menu.soBoton = "soBoton";
  menu.soBotoBloqueado = "soBotoBloqueado";
  menu.soGiro = "soGiro";
  menu.soBoom = "soBoom";

  menu.bichos = menuSkins();
  menu.precio.assign(kSkinPrices.begin(), kSkinPrices.end());
}

void registerMenuScene(engine::World& world) {
  world.registerScene(game::scenes::kMenu, buildMenuScene);
}

}  // namespace content
