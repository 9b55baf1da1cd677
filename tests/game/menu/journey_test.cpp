// A new player's first journey through both real scenes: the menu's only open way is the
// tutorial; winning it opens the bus, and back on the menu the bus's first level starts.

#include <string>

#include "content/menu/menu_scene.h"
#include "content/scenes/joc_scene.h"
#include "game/state/pref_keys.h"
#include "tests/game/menu/menu_fixture.h"

namespace game::testing {
namespace {

class JourneyTest : public MenuSceneTest {
 protected:
  void SetUp() override {
    content::registerMenuScene(world);
    content::registerGameScenes(world);
    ASSERT_TRUE(world.startScene(game::scenes::kMenu));
  }
  /// Runs frames until button `name` shows (at most `seconds`), then taps it.
  void tapWhenShown(const std::string& name, double seconds = 30) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame) && !shown(name); ++i) frame();
    tap(name);
  }
  void runUntilScene(const std::string& name, double seconds = 5) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame) && world.sceneName() != name; ++i) frame();
    ASSERT_EQ(world.sceneName(), name);
  }
  void throwUp(float pixels) {
    const engine::Vec2 centre = world.screenSizePx() * 0.5f;
    using Kind = engine::TouchEventKind;
    frame({{.kind = Kind::Down, .positionPx = centre}});
    frame({{.kind = Kind::Move, .positionPx = centre + engine::Vec2{0, pixels * 0.5f}}});
    frame({{.kind = Kind::Up, .positionPx = centre + engine::Vec2{0, pixels}}});
  }
};

TEST_F(JourneyTest, ThroughTheTutorialToTheFirstBusLevel) {
  tap("butonPlay");
  tap("butonBus");
  ASSERT_FALSE(spy.named("haptic").empty());
  EXPECT_EQ(std::get<std::string>(*spy.named("haptic").back().field("kind")), "refusal") << "only the tutorial is open";
  tap("butonTutorial");
  runUntilScene("Joc");

  // The tutorial's videos come first; then one throw wins the level.
  for (int clip = 0; clip < 10; ++clip) {
    for (int i = 0; i < 1500 && !shown("nextVideo") && !shown("endVidio"); ++i) frame();
    if (shown("endVidio")) break;
    tap("nextVideo");
  }
  tap("endVidio");
  runFor(1.2);
  throwUp(480);
  for (int i = 0; i < 300 && spy.named("outcome").empty(); ++i) frame();
  ASSERT_EQ(spy.named("outcome").size(), 1u);
  EXPECT_EQ(std::get<std::string>(*spy.named("outcome")[0].field("kind")), "won");
  EXPECT_EQ(prefs.getInt(keys::kLvlBus), 1);

  tapWhenShown("exitFinal");
  runUntilScene("Menu");
  EXPECT_EQ(picture("butonBus"), "imagemBus");
  tap("butonPlay");
  tap("butonBus");
  EXPECT_EQ(text("titolNivel"), "BUS");
  tap("level1");
  EXPECT_EQ(text("tLevel3"), "3");
  runUntilScene("Joc");
  EXPECT_EQ(prefs.getInt(keys::kMapa), 1);
  EXPECT_EQ(prefs.getInt(keys::kLevel), 1);
  EXPECT_EQ(text("infectados"), "0/3");
}

}  // namespace
}  // namespace game::testing
