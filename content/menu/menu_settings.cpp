// The settings button of the title screen and the settings panel it opens. Rects are reference
// pixels on the 1080x1920 canvas; the panel is a full-screen layer that keeps taps off the title
// screen.

#include "content/menu/menu_screens.h"
#include "content/menu/menu_widgets.h"
#include "content/palette.h"
#include "content/pinned.h"
#include "engine/ui/slider.h"

namespace content::menu_parts {

namespace {

using engine::RectPx;

constexpr RectPx kFullScreen{0, 0, 1080, 1920};
/// Beside Play, at the bottom left of the title screen (it takes Play's anchor).
constexpr RectPx kSettingsButton{40, 225, 170, 170};
constexpr float kLabelFontPx = 64;

engine::Handle<engine::Slider> volumeSlider(engine::SceneObject& panel, const std::string& name, const char* label,
                                            float top) {
  addMenuLabel(panel, name + "Titulo",
               {.rect = {140, top, 800, 100}, .text = label, .fontSizePx = kLabelFontPx, .colour = palette::kWhite});
  engine::SceneObject& object = panel.createChild(name);
  auto& slider = object.add<engine::Slider>(engine::SliderDef{.rect = {160, top - 170, 760, 150}, .value = 1});
  return object.handleTo(slider);
}

}  // namespace

void buildSettingsPanel(engine::SceneObject& canvas, game::SettingsPanel& settings, game::controlMenu& menu) {
  // Under Play's object, so that it leaves the screen with the title screen.
  settings.btnSettings = addMenuButton(menu.butonPlay->object(), "btnSettings", kSettingsButton, "btnSettings", "");
  settings.settingsPanel =
      pinned(addMenuImage(canvas, "settingsPanel", {.rect = kFullScreen, .picture = "settingsPanel"}, true, true),
             engine::Anchor::Fill);
  engine::SceneObject& panel = settings.settingsPanel->object();
  addCaption(panel, {90, 1460, 900, 180}, "SETTINGS", 96);
  settings.musicVolume = volumeSlider(panel, "musicVolume", "MUSIC", 1250);
  settings.soundVolume = volumeSlider(panel, "soundVolume", "SOUNDS", 900);
  settings.btnHaptics = addMenuButton(panel, "btnHaptics", {190, 480, 700, 170}, "btnHaptics", "VIBRATION: ON");
  engine::SceneObject& caption = *settings.btnHaptics->object().findChild("btnHapticsTexto");
  settings.hapticsCaption = caption.handleTo(*caption.get<engine::Text>());
  settings.btnCloseSettings =
      addMenuButton(panel, "btnCloseSettings", {290, 250, 500, 170}, "btnCloseSettings", "CLOSE");
  panel.setActive(false);
}

}  // namespace content::menu_parts
