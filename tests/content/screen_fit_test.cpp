// Both scenes on screens of every shape, with and without a notch: full-screen layers cover
// every pixel, the top bar keeps to the real top edge (below the inset) and the aim slider and
// the menus' bottom buttons to the real bottom, nothing leaves the safe area, and no two widgets
// overlap that did not overlap at 1080x1920.

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/menu/menu_scene.h"
#include "content/scenes/joc_scene.h"
#include "engine/ui/ui_system.h"
#include "game/state/pref_keys.h"
#include "game/state/scene_names.h"
#include "tests/support/world_fixture.h"

namespace content {
namespace {

using engine::EdgeInsetsPx;
using engine::RectPx;
using engine::Vec2;

struct Screen {
  const char* name;
  Vec2 size;
  EdgeInsetsPx insets;
};

void PrintTo(const Screen& s, std::ostream* os) {
  *os << s.name;
}

constexpr EdgeInsetsPx kNotch{120, 80, 0, 0};

/// A widget's edge from the top (and bottom) of the safe area, in screen pixels.
float fromTop(const RectPx& r, const RectPx& safe) {
  return safe.y + safe.height - (r.y + r.height);
}
float fromBottom(const RectPx& r, const RectPx& safe) {
  return r.y - safe.y;
}

bool overlap(const RectPx& a, const RectPx& b) {
  constexpr float kSlack = 0.5f;
  return a.x + kSlack < b.x + b.width && b.x + kSlack < a.x + a.width && a.y + kSlack < b.y + b.height &&
         b.y + kSlack < a.y + a.height;
}

class ScreenFit : public engine::testing::WorldFixture, public ::testing::WithParamInterface<Screen> {
 protected:
  void startScene(const char* scene) {
    prefs.setInt(game::keys::kMapa, 1);
    prefs.setInt(game::keys::kLevel, 1);
    prefs.setInt(game::keys::kTutorial, 1);
    prefs.setInt(game::keys::kLvlBus, 1);
    registerGameScenes(world);
    registerMenuScene(world);
    ASSERT_TRUE(world.startScene(scene));
  }
  void useScreen(Vec2 size, EdgeInsetsPx insets) {
    world.setScreenSizePx(size);
    world.setSafeAreaPx(insets);
  }
  /// Every pair of placed widgets (by their order in the scene) whose rects overlap now.
  std::set<std::pair<std::size_t, std::size_t>> overlaps() {
    std::set<std::pair<std::size_t, std::size_t>> pairs;
    const std::vector<engine::Widget*> all = world.ui().widgets();
    for (std::size_t i = 0; i < all.size(); ++i) {
      if (all[i]->resolvedAnchor() == engine::Anchor::Fill) continue;
      for (std::size_t j = i + 1; j < all.size(); ++j) {
        if (all[j]->resolvedAnchor() == engine::Anchor::Fill) continue;
        if (overlap(world.ui().rectOnScreen(*all[i]), world.ui().rectOnScreen(*all[j]))) pairs.emplace(i, j);
      }
    }
    return pairs;
  }
  RectPx rect(const char* name) { return world.ui().rectOnScreen(*world.ui().find(name)); }

  /// The checks every screen must pass, for the scene running now.
  void expectFits(const Screen& screen, const std::vector<const char*>& fill) {
    useScreen({1080, 1920}, {});
    const auto atReference = overlaps();
    useScreen(screen.size, screen.insets);
    const engine::ScreenLayout layout = world.ui().layout();
    const RectPx& safe = layout.safeRectPx();
    const RectPx whole{0, 0, screen.size.x, screen.size.y};
    for (const char* name : fill) EXPECT_EQ(rect(name), whole) << name << " covers every pixel";

    const std::vector<engine::Widget*> all = world.ui().widgets();
    for (const engine::Widget* w : all) {
      if (w->resolvedAnchor() == engine::Anchor::Fill) continue;
      const RectPx r = world.ui().rectOnScreen(*w);
      EXPECT_GE(r.x, safe.x - 0.5f) << w->name();
      EXPECT_GE(r.y, safe.y - 0.5f) << w->name();
      EXPECT_LE(r.x + r.width, safe.x + safe.width + 0.5f) << w->name();
      EXPECT_LE(r.y + r.height, safe.y + safe.height + 0.5f) << w->name();
    }
    for (const auto& [a, b] : overlaps()) {
      EXPECT_TRUE(atReference.contains({a, b})) << all[a]->name() << " now overlaps " << all[b]->name();
    }
  }
};

TEST_P(ScreenFit, TheGameScene) {
  const Screen& screen = GetParam();
  startScene(game::scenes::kJoc);
  expectFits(screen, {"panel", "fondoNegro", "sangre", "cargar"});
  const RectPx safe = world.ui().layout().safeRectPx();
  const float scale = world.ui().layout().scale();
  for (const char* top : {"infectados", "pausa", "tiempo", "fuerza"}) {
    EXPECT_GE(fromTop(rect(top), safe), 0) << top;
    EXPECT_LE(fromTop(rect(top), safe), 330 * scale) << top << " keeps to the top edge";
  }
  EXPECT_LE(fromBottom(rect("direccionCamara"), safe), 80 * scale) << "the aim slider keeps to the bottom edge";
  // The start hint sits low, above the aim slider, clear of the middle of the view where the
  // virus and the first targets are.
  const RectPx hint = rect("empezar");
  EXPECT_LE(fromBottom(hint, safe), 400 * scale) << "the start hint keeps low";
  EXPECT_LE(hint.y + hint.height - safe.y, 0.3f * safe.height) << "clear of the middle of the view";
}

TEST_P(ScreenFit, TheMenuScene) {
  const Screen& screen = GetParam();
  startScene(game::scenes::kMenu);
  expectFits(screen, {"fondoMapa", "fondoNivel", "tipsBus", "tipsAvio", "tipsMetro", "cargar"});
  const RectPx safe = world.ui().layout().safeRectPx();
  const float scale = world.ui().layout().scale();
  for (const char* top : {"titolInicio", "titolMapa", "titolNivel", "butonAtras", "btnTips", "btnCerrarTips"}) {
    EXPECT_LE(fromTop(rect(top), safe), 240 * scale) << top << " keeps to the top edge";
  }
  for (const char* bottom : {"butonPlay", "butonTutorial", "butonInicio"}) {
    EXPECT_LE(fromBottom(rect(bottom), safe), 240 * scale) << bottom << " keeps to the bottom edge";
  }
}

// On the smallest phone the game supports (360x640 points, here one pixel a point), every
// button and slider offers a finger at least 48 points each way.
TEST_F(ScreenFit, EveryTouchTargetOnTheSmallestPhoneFitsAFinger) {
  for (const char* scene : {game::scenes::kJoc, game::scenes::kMenu}) {
    SCOPED_TRACE(scene);
    startScene(scene);
    useScreen({360, 640}, {});
    std::size_t targets = 0;
    for (const engine::Widget* w : world.ui().widgets()) {
      if (!w->takesPresses() || !w->interactable) continue;
      ++targets;
      const RectPx r = world.ui().rectOnScreen(*w);
      EXPECT_GE(r.width, 48) << w->name();
      EXPECT_GE(r.height, 48) << w->name();
    }
    EXPECT_GT(targets, 10u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenFit,
    ::testing::Values(Screen{"Phone20x9", {1080, 2400}, {}}, Screen{"Phone20x9Notched", {1080, 2400}, kNotch},
                      Screen{"Phone21x9Notched", {1080, 2520}, kNotch}, Screen{"Tablet3x4", {1536, 2048}, {}},
                      Screen{"Tablet3x4Notched", {1536, 2048}, kNotch}, Screen{"Landscape", {1920, 1080}, {}},
                      Screen{"LandscapeNotched", {1920, 1080}, kNotch}, Screen{"Hd", {720, 1280}, {}},
                      Screen{"HdNotched", {720, 1280}, kNotch}, Screen{"SmallestPhone", {360, 640}, {}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace content
