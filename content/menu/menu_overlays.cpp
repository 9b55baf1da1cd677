// What the menu's canvas draws over its screens: the tips panels with their video surface and
// close button, and the loading screen. Rects are reference pixels on the 1080x1920 canvas.

#include "content/menu/menu_screens.h"
#include "content/menu/menu_widgets.h"
#include "content/palette.h"
#include "content/pinned.h"
#include "engine/ui/raw_image.h"

namespace content::menu_parts {

namespace {

using engine::RectPx;

constexpr RectPx kFullScreen{0, 0, 1080, 1920};
/// The panels' two tip buttons, below the video surface.
constexpr RectPx kUpperTip{140, 560, 800, 200};
constexpr RectPx kLowerTip{140, 300, 800, 200};
/// A 16:9 video surface across the upper middle of the panel.
constexpr RectPx kVideoSurface{60, 880, 960, 540};
/// Where the close button stands: over the tips button of the level screen.
constexpr RectPx kCloseButton{850, 1690, 200, 190};
constexpr RectPx kPanelTitle{90, 1460, 900, 180};

/// A tip button of a panel: its field name and its caption.
struct Tip {
  engine::Handle<engine::Button>* button;
  const char* name;
  const char* caption;
};

engine::Handle<engine::Image> tipsPanel(engine::SceneObject& canvas, const std::string& name, const char* title,
                                        Tip upper, Tip lower) {
  auto panel =
      pinned(addMenuImage(canvas, name, {.rect = kFullScreen, .picture = name}, true, true), engine::Anchor::Fill);
  addCaption(panel->object(), kPanelTitle, title, 96);
  *upper.button = addMenuButton(panel->object(), upper.name, kUpperTip, upper.name, upper.caption);
  *lower.button = addMenuButton(panel->object(), lower.name, kLowerTip, lower.name, lower.caption);
  panel->object().setActive(false);
  return panel;
}

}  // namespace

void buildTipsOverlay(engine::SceneObject& canvas, game::controlMenu& menu, engine::VideoPlayer& player) {
  menu.tipsBus = tipsPanel(canvas, "tipsBus", "BUS TIPS", {&menu.tipsMascaraBus, "tipsMascaraBus", "MASKS"},
                           {&menu.tipsViento, "tipsViento", "WIND"});
  menu.tipsAvio = tipsPanel(canvas, "tipsAvio", "PLANE TIPS", {&menu.tipsMascaraAvio, "tipsMascaraAvio", "MASKS"},
                            {&menu.tipsAzafata, "tipsAzafata", "FLIGHT ATTENDANT"});
  menu.tipsMetro = tipsPanel(canvas, "tipsMetro", "SUBWAY TIPS", {&menu.tipsRevisor, "tipsRevisor", "INSPECTOR"},
                             {&menu.tipsFumigator, "tipsFumigator", "FUMIGATOR"});

  engine::SceneObject& surface = canvas.createChild("videoTips");
  auto& video = surface.add<engine::RawImage>(kVideoSurface);
  video.setSource(&player);
  surface.setActive(false);
  menu.videoTips = surface.handleTo(video);

  menu.btnCerrarTips =
      pinned(addMenuButton(canvas, "btnCerrarTips", kCloseButton, "btnCerrarTips", "", false), engine::Anchor::Top);
}

void buildLoadingScreen(engine::SceneObject& canvas, game::controlMenu& menu) {
  menu.cargar = pinned(addMenuImage(canvas, "cargar", {.rect = kFullScreen, .picture = "cargar"}, true, true),
                       engine::Anchor::Fill);
  engine::SceneObject& screen = menu.cargar->object();
  pinned(addCaption(screen, {90, 1640, 900, 200}, "LOADING...", 110), engine::Anchor::Top);
  // One row per star tier: the infected count it needs, then the seconds it allows. The row and
  // column captions hang under the numbers, so they hide with them on the tutorial's screen.
  const float rows[3] = {1060, 900, 740};
  const char* tiers[3] = {"PASS", "2 STARS", "3 STARS"};
  engine::Handle<engine::Text>* targets[3] = {&menu.tLevel1, &menu.tLevel2, &menu.tLevel3};
  engine::Handle<engine::Text>* times[3] = {&menu.tTiempo1, &menu.tTiempo2, &menu.tTiempo3};
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i + 1);
    *targets[i] = addMenuLabel(screen, "tLevel" + n,
                               {.rect = {360, rows[i], 300, 120}, .fontSizePx = 80, .colour = palette::kWhite});
    addCaption((*targets[i])->object(), {40, rows[i], 300, 120}, tiers[i], 56);
    *times[i] = addMenuLabel(screen, "tTiempo" + n,
                             {.rect = {700, rows[i], 300, 120}, .fontSizePx = 80, .colour = palette::kWhite});
  }
  addCaption(menu.tLevel1->object(), {360, 1200, 300, 80}, "INFECT", 48, "Titulo");
  addCaption(menu.tTiempo1->object(), {700, 1200, 300, 80}, "SECONDS", 48, "Titulo");
  screen.setActive(false);
}

}  // namespace content::menu_parts
