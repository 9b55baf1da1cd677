// The menu scene's content: every reference the controller needs is supplied under its field's
// name, and the layout gives thumb-sized buttons that do not overlap on any one screen and keep
// clear of the banner.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "content/menu/menu_pictures.h"
#include "content/menu/menu_scene.h"
#include "content/menu/menu_skins.h"
#include "content/menu/menu_widgets.h"
#include "engine/core/scene_object.h"
#include "engine/media/music_source.h"
#include "engine/ui/ui_system.h"
#include "game/menu/LockedAnswer.h"
#include "game/menu/controlMenu.h"
#include "tests/support/world_fixture.h"

namespace content {
namespace {

using engine::RectPx;

/// A standard banner is 50 dp tall: 150 reference pixels on the 1080-wide canvas of a 360 dp phone.
constexpr float kBannerPx = 150;

// Opens the real menu scene before each test and keeps a pointer to its controller. The tests then
// read widgets through the controller's handles or by name through the UI system.
class MenuContentTest : public engine::testing::WorldFixture {
 protected:
  void SetUp() override {
    registerMenuScene(world);
    // A failed ASSERT in SetUp makes the test framework skip the test body, so the tests can use
    // `menu` without checking it again.
    ASSERT_TRUE(world.startScene(game::scenes::kMenu));
    menu = world.findByName("controlMenu")->get<game::controlMenu>();
    ASSERT_NE(menu, nullptr);
  }
  // ASSERT macros only work in functions returning void, so a missing widget is recorded with
  // EXPECT and an empty rectangle is returned. The caller carries on and can report its other
  // widgets too.
  RectPx rectOf(const std::string& button) {
    auto* b = world.ui().find(button);
    EXPECT_NE(b, nullptr) << button;
    return b ? b->placedRect() : RectPx{};
  }
  game::controlMenu* menu = nullptr;
};

// The handle and the object it points to are checked separately: an unset handle is one failure, a
// handle wired to the wrong object another.
template <class T>
void expectNamed(const engine::Handle<T>& handle, const std::string& name) {
  // This ASSERT leaves only the helper, not the calling test. It protects the dereference below,
  // while the caller's loop goes on to the next handle.
  ASSERT_TRUE(handle) << name << " is not supplied";
  EXPECT_EQ(handle->object().name(), name);
}

TEST_F(MenuContentTest, EveryReferenceOfTheControllerIsSuppliedUnderItsFieldsName) {
  const game::controlMenu& m = *menu;
  // The tables hold pointers to the controller's own handles, and there is one table per widget
  // type because the handle type differs. A new reference in the controller has to be added here
  // by hand to be covered.
  const std::pair<const engine::Handle<engine::Button>*, const char*> buttons[] = {
      {&m.butonPlay, "butonPlay"},
      {&m.butonTutorial, "butonTutorial"},
      {&m.butonBus, "butonBus"},
      {&m.butonAvion, "butonAvion"},
      {&m.butonMetro, "butonMetro"},
      {&m.butonAtras, "butonAtras"},
      {&m.butonInicio, "butonInicio"},
      {&m.butonDerecha, "butonDerecha"},
      {&m.butonIzquierda, "butonIzquierda"},
      {&m.btnUnlock, "btnUnlock"},
      {&m.tipsMascaraBus, "tipsMascaraBus"},
      {&m.tipsViento, "tipsViento"},
      {&m.tipsFumigator, "tipsFumigator"},
      {&m.tipsRevisor, "tipsRevisor"},
      {&m.tipsMascaraAvio, "tipsMascaraAvio"},
      {&m.tipsAzafata, "tipsAzafata"},
      {&m.btnTips, "btnTips"},
      {&m.btnCerrarTips, "btnCerrarTips"}};
  for (const auto& [handle, name] : buttons) expectNamed(*handle, name);
  const std::pair<const engine::Handle<engine::Image>*, const char*> images[] = {{&m.titolInicio, "titolInicio"},
                                                                                 {&m.fondoMapa, "fondoMapa"},
                                                                                 {&m.fondoNivel, "fondoNivel"},
                                                                                 {&m.tipsBus, "tipsBus"},
                                                                                 {&m.tipsAvio, "tipsAvio"},
                                                                                 {&m.tipsMetro, "tipsMetro"},
                                                                                 {&m.cargar, "cargar"}};
  for (const auto& [handle, name] : images) expectNamed(*handle, name);
  const std::pair<const engine::Handle<engine::Text>*, const char*> labels[] = {
      {&m.titolMapa, "titolMapa"},       {&m.titolNivel, "titolNivel"},
      {&m.tLevel1, "tLevel1"},           {&m.tLevel2, "tLevel2"},
      {&m.tLevel3, "tLevel3"},           {&m.tTiempo1, "tTiempo1"},
      {&m.tTiempo2, "tTiempo2"},         {&m.tTiempo3, "tTiempo3"},
      {&m.seleccionado, "seleccionado"}, {&m.estrellasActuals, "estrellasActuals"},
      {&m.noDisponible, "noDisponible"}};
  for (const auto& [handle, name] : labels) expectNamed(*handle, name);
  for (std::size_t i = 0; i < game::controlMenu::kLevels; ++i) {
    // Arrays count from 0 but object names and captions count from 1: index 0 must hold level1,
    // texto1 and estrella1, and its caption must read "1".
    const std::string n = std::to_string(i + 1);
    expectNamed(m.level[i], "level" + n);
    expectNamed(m.texto[i], "texto" + n);
    expectNamed(m.estrella[i], "estrella" + n);
    EXPECT_EQ(m.texto[i]->text, n);
    EXPECT_EQ(m.level[i]->object().require<engine::Image>().picture, "bloquearNivel")
        << "the scene's look until a map is opened";
  }
  expectNamed(m.videoTips, "videoTips");
  expectNamed(m.videoPlayer, "videoPlayer");
  // The name checks alone would pass if the view showed some other video, so this compares
  // addresses: the view must show the very player the controller drives.
  EXPECT_EQ(m.videoTips->video(), m.videoPlayer.get());

  // Both handles are dereferenced right after this, so an unset one has to end the test here.
  ASSERT_TRUE(m.soFondo);
  ASSERT_TRUE(m.soLoading);
  EXPECT_EQ(m.soFondo->require<engine::MusicSource>().def().clip, "soFondo");
  EXPECT_EQ(m.soLoading->require<engine::MusicSource>().def().clip, "soLoading");

  // These fields hold names of pictures and sounds rather than handles. By convention each value
  // equals its field's name, so a swapped pair, such as bloquearBus holding "bloquearMetro",
  // fails.
  const std::pair<const std::string*, const char*> names[] = {{&m.bloquearAvion, "bloquearAvion"},
                                                              {&m.bloquearBus, "bloquearBus"},
                                                              {&m.bloquearMetro, "bloquearMetro"},
                                                              {&m.imagemAvion, "imagemAvion"},
                                                              {&m.imagemBus, "imagemBus"},
                                                              {&m.imagemMetro, "imagemMetro"},
                                                              {&m.bloquearNivel, "bloquearNivel"},
                                                              {&m.desbloquearNivel, "desbloquearNivel"},
                                                              {&m.fotoNoEstrella, "fotoNoEstrella"},
                                                              {&m.fotoUnaEstrella, "fotoUnaEstrella"},
                                                              {&m.fotoDosEstrella, "fotoDosEstrella"},
                                                              {&m.fotoTresEstrella, "fotoTresEstrella"},
                                                              {&m.soBoton, "soBoton"},
                                                              {&m.soBotoBloqueado, "soBotoBloqueado"},
                                                              {&m.soGiro, "soGiro"},
                                                              {&m.soBoom, "soBoom"}};
  for (const auto& [value, name] : names) EXPECT_EQ(*value, name);

  EXPECT_EQ(m.bichos.size(), static_cast<std::size_t>(kSkinCount));
  // ElementsAre checks the length and the order as well as the values, so adding, dropping or
  // moving a price means changing this list too.
  EXPECT_THAT(m.precio, ::testing::ElementsAre(0, 6, 12, 20, 30, 45, 65, 90));
  // The size has to be exactly six, and the loop below then rejects a clip with no length. Without
  // the size check an empty list would pass that loop.
  ASSERT_EQ(m.videoClip.size(), 6u);
  for (const engine::VideoClip& clip : m.videoClip) EXPECT_GT(clip.lengthSeconds, 0) << clip.name;
}

TEST_F(MenuContentTest, EveryButtonIsThumbSizedOnTheCanvasAndWearsItsLook) {
  std::size_t buttons = 0;
  for (engine::Widget* widget : world.ui().widgets()) {
    auto* button = dynamic_cast<engine::Button*>(widget);
    // The UI system lists widgets of several types. The cast gives null for those that are not
    // buttons, and these are left out of the count.
    if (!button) continue;
    ++buttons;
    const RectPx r = button->placedRect();
    SCOPED_TRACE(button->name());
    EXPECT_GE(r.width, kMinTouchPx);
    EXPECT_GE(r.height, kMinTouchPx);
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    // Positions are in reference pixels on a 1080 by 1920 canvas with y growing upwards, so y +
    // height is a button's top edge. A button 200 high may start at y 1720 at most.
    EXPECT_LE(r.x + r.width, 1080);
    EXPECT_LE(r.y + r.height, 1920);
    auto* look = button->object().get<engine::Image>();
    ASSERT_NE(look, nullptr);
    // The picture must fill exactly the area that takes the touch; with any difference the player
    // would see a button that is larger or smaller than what responds.
    EXPECT_EQ(look->placedRect(), r);
    EXPECT_FALSE(look->picture.empty());
  }
  // The controller's ten, six tips, two for the tips panel, twelve levels, and the settings'
  // three (open, vibration, close).
  EXPECT_EQ(buttons, 10u + 6u + 2u + 12u + 3u);
}

TEST_F(MenuContentTest, EveryButtonsCaptionKeepsAMarginInsideIt) {
  std::size_t captions = 0;
  for (engine::Widget* widget : world.ui().widgets()) {
    auto* button = dynamic_cast<engine::Button*>(widget);
    if (!button) continue;
    // Captions are found by name: btnTips owns a child called btnTipsTexto. A level's label is
    // called texto1, not level1Texto, so this lookup does not pick it up; a later test checks that
    // it stays inside its button.
    engine::SceneObject* caption = button->object().findChild(button->name() + "Texto");
    if (!caption || button->name() == "butonBus" || button->name() == "butonMetro" || button->name() == "butonAvion")
      continue;  // the vehicles' names lie on their cards' lower bands
    ++captions;
    SCOPED_TRACE(button->name());
    const RectPx b = button->placedRect();
    const RectPx c = caption->require<engine::Text>().placedRect();
    // The margin is a share of the button's own size, taken on each side, less a hundredth of a
    // pixel for float rounding. If the share were 0.1, a button 300 wide would need at least 29.99
    // pixels free at the left and at the right.
    const float marginX = b.width * kCaptionMargin - 0.01f;
    const float marginY = b.height * kCaptionMargin - 0.01f;
    EXPECT_GE(c.x, b.x + marginX);
    EXPECT_LE(c.x + c.width, b.x + b.width - marginX);
    EXPECT_GE(c.y, b.y + marginY);
    EXPECT_LE(c.y + c.height, b.y + b.height - marginY);
  }
  // Buttons without a matching caption are skipped silently, so a change in the naming could leave
  // nothing to check. This lower bound keeps the test from passing that way.
  EXPECT_GE(captions, 8u) << "BACK, TIPS, TUTORIAL, HOME, PLAY, UNLOCK, the tips and the settings' buttons";
}

TEST_F(MenuContentTest, TheLevelGridAndTheHintsKeepOutOfTheHeaderAndEachOther) {
  // The header band of the map and level backdrops starts 1560 pixels up.
  for (std::size_t i = 0; i < game::controlMenu::kLevels; ++i) {
    const RectPx r = menu->level[i]->placedRect();
    // With y growing upwards, the top edge is the one that could reach the header. A button that
    // ends exactly at 1560 still passes.
    EXPECT_LE(r.y + r.height, 1560) << menu->level[i]->name();
  }
  for (const auto* hint : {&menu->lockedHintMap, &menu->lockedHintLevel}) {
    ASSERT_TRUE(*hint);
    const RectPx h = (*hint)->placedRect();
    EXPECT_GE(h.y, 1560) << (*hint)->object().name() << " lies in the header";
    // Both hints are held against the titles and buttons of both screens, so either one fits under
    // either header. Only heights are compared, with one pixel of slack: under a title that starts
    // at 1700, a hint may reach up to 1701.
    for (const char* title : {"titolMapa", "titolNivel", "butonAtras", "btnTips"}) {
      const RectPx t = world.ui().find(title)->placedRect();
      EXPECT_LE(h.y + h.height, t.y + 1) << (*hint)->object().name() << " under " << title;
    }
  }
  ASSERT_TRUE(menu->lockedHintSkin);
  // A child is hidden along with its parent, so hanging the hint under noDisponible means no code
  // has to hide it separately.
  EXPECT_EQ(menu->lockedHintSkin->object().parent(), &menu->noDisponible->object()) << "it leaves with the message";
  // The answer component must sit on the same object as the controller, and the controller's
  // handle must point to that one.
  EXPECT_EQ(menu->lockedAnswer.get(), menu->object().get<game::LockedAnswer>());
}

struct ScreenCase {
  const char* name;
  std::vector<std::string> buttons;
  bool underTheBanner;  ///< the banner shows while this screen is open
};

// Lists the two header buttons and the twelve level buttons, level1 to level12, which are on
// screen together.
std::vector<std::string> levelScreen() {
  std::vector<std::string> out{"btnTips", "butonAtras"};
  for (int n = 1; n <= 12; ++n) out.push_back("level" + std::to_string(n));
  return out;
}

TEST_F(MenuContentTest, TheButtonsOfOneScreenDoNotOverlapAndKeepClearOfTheBanner) {
  // Only widgets that are open together are listed together, since widgets of different screens
  // may share a place. A button added to a screen has to be added to its row to be checked.
  const ScreenCase screens[] = {
      {"title", {"butonIzquierda", "butonDerecha", "btnUnlock", "butonPlay"}, false},
      {"map", {"butonBus", "butonMetro", "butonAvion", "butonTutorial", "butonInicio"}, true},
      {"level", levelScreen(), true},
      {"bus tips", {"tipsMascaraBus", "tipsViento", "btnCerrarTips"}, true},
      {"plane tips", {"tipsMascaraAvio", "tipsAzafata", "btnCerrarTips"}, true},
      {"subway tips", {"tipsRevisor", "tipsFumigator", "btnCerrarTips"}, true},
      {"title with settings", {"butonIzquierda", "butonDerecha", "btnUnlock", "butonPlay", "btnSettings"}, false},
      {"settings", {"musicVolume", "soundVolume", "btnHaptics", "btnCloseSettings"}, false},
  };
  // The comparisons are strict, so widgets that merely share an edge do not overlap: with one
  // spanning x 0 to 100 and the next 100 to 200, the test 100 < 100 is false.
  auto overlap = [](const RectPx& a, const RectPx& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  };
  for (const ScreenCase& screen : screens) {
    SCOPED_TRACE(screen.name);
    for (std::size_t i = 0; i < screen.buttons.size(); ++i) {
      const RectPx a = rectOf(screen.buttons[i]);
      if (screen.underTheBanner) {
        // The banner takes the lowest 150 pixels and y is a button's bottom edge, so this one
        // comparison keeps the whole button above it.
        EXPECT_GE(a.y, kBannerPx) << screen.buttons[i];
      }
      // Starting at i + 1 compares each pair once and no widget with itself; the level screen's 14
      // buttons make 91 pairs.
      for (std::size_t j = i + 1; j < screen.buttons.size(); ++j) {
        EXPECT_FALSE(overlap(a, rectOf(screen.buttons[j]))) << screen.buttons[i] << " and " << screen.buttons[j];
      }
    }
  }
}

TEST_F(MenuContentTest, TheLevelScreensLabelsAndStarsLeaveWithTheirButtons) {
  for (std::size_t i = 0; i < game::controlMenu::kLevels; ++i) {
    engine::SceneObject& button = menu->level[i]->object();
    // Being children of the button, the number and the stars disappear when it is hidden. The
    // rectangles below are checked as well, because parenting alone does not keep a child inside
    // its parent's area.
    EXPECT_EQ(menu->texto[i]->object().parent(), &button);
    EXPECT_EQ(menu->estrella[i]->object().parent(), &button);
    const RectPx b = menu->level[i]->placedRect();
    for (const RectPx inner : {menu->texto[i]->placedRect(), menu->estrella[i]->placedRect()}) {
      EXPECT_GE(inner.x, b.x);
      EXPECT_GE(inner.y, b.y);
      EXPECT_LE(inner.x + inner.width, b.x + b.width);
      EXPECT_LE(inner.y + inner.height, b.y + b.height);
    }
  }
  for (const auto* label :
       {&menu->tLevel1, &menu->tLevel2, &menu->tLevel3, &menu->tTiempo1, &menu->tTiempo2, &menu->tTiempo3}) {
    // The level and time labels belong to the loading picture, so showing or hiding cargar takes
    // all six along.
    EXPECT_EQ((*label)->object().parent(), &menu->cargar->object());
  }
}

/// The colours of a picture's shapes in painting order.
std::vector<engine::Colour> colours(const engine::Picture& picture) {
  std::vector<engine::Colour> out;
  for (const engine::PictureShape& shape : picture.shapes) {
    // The shapes are a variant, and this one lambda serves every kind. A new kind of shape needs a
    // `colour` member of the same type, or this will not compile.
    out.push_back(std::visit([](const auto& s) { return s.colour; }, shape));
  }
  return out;
}

TEST_F(MenuContentTest, EveryPictureTheMenuNamesIsDrawnAndLocksLookLocked) {
  // A fresh library filled only by addMenuPictures, so a name is found only if the menu's own
  // pictures supply it.
  engine::PictureLibrary library;
  addMenuPictures(library);
  // The controller's names are listed explicitly because not all of them need be on an Image when
  // the scene opens. The loop below adds what the images show now; a name that appears twice is
  // just looked up twice.
  std::vector<std::string> names{menu->bloquearAvion,   menu->bloquearBus,      menu->bloquearMetro,
                                 menu->imagemAvion,     menu->imagemBus,        menu->imagemMetro,
                                 menu->bloquearNivel,   menu->desbloquearNivel, menu->fotoNoEstrella,
                                 menu->fotoUnaEstrella, menu->fotoDosEstrella,  menu->fotoTresEstrella};
  for (engine::Widget* widget : world.ui().widgets()) {
    if (auto* image = dynamic_cast<engine::Image*>(widget)) names.push_back(image->picture);
  }
  for (const std::string& name : names) EXPECT_NE(library.find(name), nullptr) << name;

  const std::pair<const char*, const char*> pairs[] = {{"imagemBus", "bloquearBus"},
                                                       {"imagemMetro", "bloquearMetro"},
                                                       {"imagemAvion", "bloquearAvion"},
                                                       {"desbloquearNivel", "bloquearNivel"},
                                                       {"fotoNoEstrella", "fotoTresEstrella"}};
  for (const auto& [open, locked] : pairs) {
    const engine::Picture* a = library.find(open);
    const engine::Picture* b = library.find(locked);
    ASSERT_TRUE(a && b) << open;
    // Whole colour lists are compared, so a different number or order of shapes also counts as
    // different. Two pictures that differ only in outline, with the same colours in the same
    // order, would fail.
    EXPECT_NE(colours(*a), colours(*b)) << open << " and " << locked << " look the same";
  }
}

}  // namespace
}  // namespace content
