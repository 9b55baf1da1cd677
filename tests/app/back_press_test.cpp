// The player's Back press (Escape, a phone's back key) as the window's platform reports it: it
// taps the screen's own way back, so it does exactly what that tap does. In the menus it closes
// a panel or goes back a screen; in a level it pauses and resumes; where there is no way back
// on top, or while a finger holds a widget, it does nothing.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/game_session.h"
#include "engine/core/event.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/prefs/memory_pref_store.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widget.h"
#include "game/state/pref_keys.h"

namespace app {
namespace {

class BackPressTest : public ::testing::Test {
 protected:
  void start(SimOptions options = {}) {
    options.threads = false;
    session_ = std::make_unique<GameSession>(options, store, platform, nullptr);
    session_->world().events().subscribe([this](const engine::Event& e) {
      if (e.name == "haptic" || e.name == "sound" || e.name == "key") heard.push_back(engine::toJsonLine(e));
    });
    std::ostringstream err;
    ASSERT_TRUE(session_->start(err)) << err.str();
    frames(2);
  }
  engine::World& world() { return session_->world(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(session_->pump().frame());
  }
  void tap(const std::string& name) {
    const engine::Widget* w = world().ui().find(name);
    ASSERT_TRUE(w && w->shown()) << name;
    const engine::Vec2 at = world().ui().centreOnScreen(*w);
    platform.pushTouch(engine::TouchEventKind::Down, at);
    frames(1);
    platform.pushTouch(engine::TouchEventKind::Up, at);
    frames(1);
  }
  void back() {
    platform.push({.kind = engine::PlatformEventKind::Back});
    frames(2);
  }
  bool shown(const std::string& name) {
    const engine::Widget* w = world().ui().find(name);
    return w && w->shown();
  }
  /// What a press made heard, felt and written, without the times.
  std::vector<std::string> heardSince(std::size_t from) const {
    std::vector<std::string> out;
    for (std::size_t i = from; i < heard.size(); ++i) out.push_back(heard[i].substr(heard[i].find("\"ev\"")));
    return out;
  }

  engine::MemoryPrefStore store;
  engine::HeadlessPlatform platform{engine::HeadlessPlatformDef{}};
  std::unique_ptr<GameSession> session_;
  std::vector<std::string> heard;
};

struct MenuBackCase {
  const char* name;
  std::vector<const char*> taps;  ///< from the title screen
  const char* closes;             ///< the button the press stands for, nullptr: none
  const char* shownAfter;
  const char* hiddenAfter;
};

TEST_F(BackPressTest, InTheMenusItClosesAPanelOrGoesBackAScreenAsItsButtonWould) {
  const MenuBackCase cases[] = {
      {"level screen to map screen", {"butonPlay", "butonBus"}, "butonAtras", "fondoMapa", "fondoNivel"},
      {"map screen to title screen", {"butonPlay"}, "butonInicio", "butonPlay", "fondoMapa"},
      {"tips closed over the level screen",
       {"butonPlay", "butonBus", "btnTips"},
       "btnCerrarTips",
       "fondoNivel",
       "tipsBus"},
      {"settings closed", {"btnSettings"}, "btnCloseSettings", "butonPlay", "settingsPanel"},
      {"nothing on the title screen", {}, nullptr, "butonPlay", "fondoMapa"},
  };
  for (const MenuBackCase& c : cases) {
    SCOPED_TRACE(c.name);
    store.clear();
    store.setInt(game::keys::kLvlBus, 1);
    start();
    for (const char* name : c.taps) tap(name);
    std::vector<std::string> byTap;
    if (c.closes) {
      // What the button's own tap does, seen from a twin session at the same place.
      const std::size_t mark = heard.size();
      tap(c.closes);
      byTap = heardSince(mark);
      for (const char* name : c.taps) {
        if (shown(name)) tap(name);
      }
    }
    const std::size_t mark = heard.size();
    back();
    EXPECT_TRUE(shown(c.shownAfter));
    EXPECT_FALSE(shown(c.hiddenAfter));
    EXPECT_EQ(heardSince(mark), byTap) << "heard, felt and written as its tap";
    if (!c.closes) {
      EXPECT_TRUE(heardSince(mark).empty());
    }
  }
}

TEST_F(BackPressTest, InALevelItPausesAndThenResumes) {
  store.setInt(game::keys::kTutorial, 1);
  SimOptions level;
  level.scene = "Joc";
  level.map = 1;
  level.level = 1;
  start(level);
  frames(60);
  ASSERT_TRUE(shown("pausa"));
  back();
  frames(30);
  EXPECT_TRUE(shown("play")) << "the pause panel";
  EXPECT_EQ(world().timeScale(), 0.0f);
  back();
  frames(2);
  EXPECT_FALSE(shown("play"));
  EXPECT_EQ(world().timeScale(), 1.0f);
}

TEST_F(BackPressTest, NothingWhileAFingerHoldsAWidgetOrBehindTheLoadingScreen) {
  store.setInt(game::keys::kLvlBus, 1);
  start();
  tap("butonPlay");
  tap("butonBus");
  const engine::Vec2 level1 = world().ui().centreOnScreen(*world().ui().find("level1"));
  platform.pushTouch(engine::TouchEventKind::Down, level1);
  frames(1);
  back();
  EXPECT_TRUE(shown("fondoNivel")) << "the held finger keeps the screen";
  platform.pushTouch(engine::TouchEventKind::Up, level1);
  frames(1);
  ASSERT_TRUE(shown("cargar")) << "level 1 is loading";
  const std::size_t mark = heard.size();
  back();
  EXPECT_TRUE(heardSince(mark).empty()) << "the loading screen covers the way back";
  frames(150);
  EXPECT_EQ(world().sceneName(), "Joc");
  EXPECT_EQ(store.getInt(game::keys::kLevel), 1);
}

}  // namespace
}  // namespace app
