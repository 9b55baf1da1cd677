// The title, map and level screens of the menu's canvas. Rects are reference pixels on the
// portrait 1080x1920 canvas, y up from the bottom. The map and level screens keep clear of the
// bottom 200 pixels, where the banner shows while they are open.

#include "content/menu/menu_screens.h"

#include <array>
#include <string>
#include <utility>

#include "content/menu/menu_widgets.h"
#include "content/palette.h"
#include "content/pinned.h"

namespace content::menu_parts {

namespace {

using engine::Anchor;
using engine::RectPx;

constexpr RectPx kFullScreen{0, 0, 1080, 1920};
constexpr RectPx kScreenTitle{250, 1680, 580, 200};
constexpr RectPx kTopLeftButton{30, 1690, 200, 190};
constexpr engine::Colour kTitleColour{1.0f, 0.95f, 0.8f, 1};
constexpr engine::Colour kWarningColour{1.0f, 0.35f, 0.3f, 1};
constexpr engine::Colour kHintColour{1.0f, 0.82f, 0.4f, 1};
/// A locked answer's hint on the map and level screens: in the header band (1560 up), under
/// the title and its buttons.
constexpr RectPx kHeaderHint{40, 1563, 1000, 76};
constexpr float kHintFontPx = 54;

/// The level grid: three columns and four rows of square buttons, level 1 at the top left, the
/// top row below the header band.
constexpr float kLevelSidePx = 260;
constexpr float kLevelColumnsPx[3] = {75, 410, 745};
constexpr float kLevelRowsPx[4] = {1250, 940, 630, 320};

engine::Handle<engine::Text> hintLabel(engine::SceneObject& parent, const std::string& name, RectPx rect) {
  return addMenuLabel(parent, name, {.rect = rect, .fontSizePx = kHintFontPx, .colour = kHintColour}, false);
}

}  // namespace

void buildTitleScreen(engine::SceneObject& canvas, game::controlMenu& menu) {
  menu.titolInicio = pinned(
      addMenuImage(canvas, "titolInicio", {.rect = {90, 1540, 900, 300}, .picture = "titolInicio"}), Anchor::Top);
  addCaption(menu.titolInicio->object(), {90, 1540, 900, 300}, "GERM FLICK", 150);
  menu.estrellasActuals =
      pinned(addMenuLabel(canvas, "estrellasActuals",
                          {.rect = {300, 1430, 280, 100}, .fontSizePx = 80, .colour = palette::kGold}),
             Anchor::Top);
  addCaption(menu.estrellasActuals->object(), {590, 1430, 220, 100}, "STARS", 56);
  // The skin stands between the arrows, centred about 1085 pixels up, between the total of stars
  // and the carousel label.
  menu.butonIzquierda = addMenuButton(canvas, "butonIzquierda", {30, 975, 200, 220}, "butonIzquierda", "");
  menu.butonDerecha = addMenuButton(canvas, "butonDerecha", {850, 975, 200, 220}, "butonDerecha", "");
  menu.seleccionado =
      addMenuLabel(canvas, "seleccionado", {.rect = {390, 690, 300, 100}, .fontSizePx = 64, .colour = palette::kWhite});
  menu.noDisponible = addMenuLabel(canvas, "noDisponible",
                                   {.rect = {140, 510, 800, 130}, .fontSizePx = 72, .colour = kWarningColour}, false);
  // The stars a skin still lacks, under the missing-stars message and leaving with it.
  menu.lockedHintSkin = hintLabel(menu.noDisponible->object(), "lockedHintSkin", {140, 442, 800, 60});
  menu.btnUnlock = addMenuButton(canvas, "btnUnlock", {290, 490, 500, 170}, "btnUnlock", "UNLOCK", false);
  menu.butonPlay =
      pinned(addMenuButton(canvas, "butonPlay", {240, 180, 600, 260}, "butonPlay", "PLAY"), Anchor::Bottom);
}

void buildMapScreen(engine::SceneObject& canvas, game::controlMenu& menu) {
  menu.fondoMapa = pinned(addMenuImage(canvas, "fondoMapa", {.rect = kFullScreen, .picture = "fondoMapa"}, false, true),
                          Anchor::Fill);
  menu.titolMapa = pinned(
      addMenuLabel(canvas, "titolMapa",
                   {.rect = {90, 1640, 900, 200}, .text = "CHOOSE A RIDE", .fontSizePx = 96, .colour = kTitleColour},
                   false),
      Anchor::Top);
  // In the order the maps open: bus, metro, plane.
  const std::pair<engine::Handle<engine::Button>*, std::array<const char*, 3>> maps[] = {
      {&menu.butonBus, {"butonBus", "bloquearBus", "BUS"}},
      {&menu.butonMetro, {"butonMetro", "bloquearMetro", "SUBWAY"}},
      {&menu.butonAvion, {"butonAvion", "bloquearAvion", "PLANE"}}};
  float top = 1240;
  for (const auto& [button, names] : maps) {
    const RectPx rect{140, top, 800, 320};
    *button = addMenuButton(canvas, names[0], rect, names[1], "", false);
    // The vehicle is drawn above the card's lower band, which carries the name.
    addCaption((*button)->object(), {rect.x, rect.y + 8, rect.width, 92}, names[2], 72);
    top -= 360;
  }
  menu.lockedHintMap = pinned(hintLabel(menu.fondoMapa->object(), "lockedHintMap", kHeaderHint), Anchor::Top);
  menu.butonTutorial = pinned(
      addMenuButton(canvas, "butonTutorial", {140, 230, 380, 220}, "butonTutorial", "TUTORIAL", false), Anchor::Bottom);
  menu.butonInicio =
      pinned(addMenuButton(canvas, "butonInicio", {560, 230, 380, 220}, "butonInicio", "HOME", false), Anchor::Bottom);
}

void buildLevelScreen(engine::SceneObject& canvas, game::controlMenu& menu) {
  menu.fondoNivel = pinned(
      addMenuImage(canvas, "fondoNivel", {.rect = kFullScreen, .picture = "fondoNivel"}, false, true), Anchor::Fill);
  menu.btnTips = pinned(addMenuButton(menu.fondoNivel->object(), "btnTips", {850, 1690, 200, 190}, "btnTips", "TIPS"),
                        Anchor::Top);
  menu.lockedHintLevel = pinned(hintLabel(menu.fondoNivel->object(), "lockedHintLevel", kHeaderHint), Anchor::Top);
  menu.titolNivel = pinned(
      addMenuLabel(canvas, "titolNivel", {.rect = kScreenTitle, .fontSizePx = 110, .colour = kTitleColour}, false),
      Anchor::Top);
  menu.butonAtras =
      pinned(addMenuButton(canvas, "butonAtras", kTopLeftButton, "butonAtras", "BACK", false), Anchor::Top);
  for (std::size_t i = 0; i < game::controlMenu::kLevels; ++i) {
    const std::string n = std::to_string(i + 1);
    const float x = kLevelColumnsPx[i % 3];
    const float y = kLevelRowsPx[i / 3];
    menu.level[i] = addMenuButton(canvas, "level" + n, {x, y, kLevelSidePx, kLevelSidePx}, "bloquearNivel", "", false);
    engine::SceneObject& button = menu.level[i]->object();
    menu.texto[i] = addMenuLabel(
        button, "texto" + n,
        {.rect = {x, y + 100, kLevelSidePx, 140}, .text = n, .fontSizePx = 110, .colour = palette::kWhite});
    menu.estrella[i] =
        addMenuImage(button, "estrella" + n, {.rect = {x + 30, y + 20, 200, 70}, .picture = "fotoNoEstrella"});
  }
}

}  // namespace content::menu_parts
