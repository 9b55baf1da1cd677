/*
 * Drives the pause panel and the win panel's next-level button by tapping them, then reads back
 * the time scale, the visible panels and the scene. The freeze is a delayed step that waits in
 * scaled time, and resuming does not cancel it. The tests pin down what follows when taps fall
 * before or after that step.
 */
#include "game/state/pref_keys.h"
#include "tests/game/play/game_scene.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;

class PauseTest : public GameSceneTest {
 protected:
  // The menu scene has to exist before a test taps exit. Starting here records the first "scene"
  // event, so a single reload brings the count to 2.
  void SetUp() override {
    world.registerScene("Menu", [](engine::World& w) { w.createObject("menu"); });
    start(1, 1);
  }
  std::vector<std::string> hapticKinds() const {
    std::vector<std::string> out;
    for (const auto& e : spy.named("haptic")) out.push_back(std::get<std::string>(*e.field("kind")));
    return out;
  }
};

TEST_F(PauseTest, ThePausePanelShowsAtOnceAndTheGameFreezesAThirdOfASecondLater) {
  tap("pausa");
  EXPECT_TRUE(shown("mostraPausa"));
  EXPECT_TRUE(shown("panel"));
  EXPECT_TRUE(shown("restart"));
  EXPECT_THAT(hapticKinds(), ElementsAre("pulse"));
  EXPECT_THAT(sounds(), ElementsAre("soBoton"));
  EXPECT_EQ(world.timeScale(), 1.0f);
  runFor(0.3);
  EXPECT_EQ(world.timeScale(), 0.0f);
  tap("play");
  EXPECT_EQ(world.timeScale(), 1.0f);
  EXPECT_FALSE(shown("panel"));
  EXPECT_FALSE(shown("mostraPausa"));
}

TEST_F(PauseTest, ResumingWithinTheThirdOfASecondStillFreezesWithThePanelHidden) {
  tap("pausa");
  tap("play");
  runFor(0.3);
  EXPECT_EQ(world.timeScale(), 0.0f);
  EXPECT_FALSE(shown("panel"));
}

TEST_F(PauseTest, APauseWhilePausedFreezesAgainAfterTheNextResume) {
  tap("pausa");
  runFor(0.4);
  ASSERT_EQ(world.timeScale(), 0.0f);
  tap("pausa");  // its freeze waits: no wait ends at time scale 0
  runFor(2);
  tap("play");
  EXPECT_EQ(world.timeScale(), 1.0f);
  // Time flows again, so the wait begun by the second pause, held still at time scale 0, now runs
  // out.
  runFor(0.3);
  EXPECT_EQ(world.timeScale(), 0.0f);
}

TEST_F(PauseTest, RestartAndExitWorkWhilePausedAndSetTheTimeScaleBack) {
  tap("pausa");
  runFor(0.4);
  tap("restart");
  EXPECT_EQ(world.timeScale(), 1.0f);
  EXPECT_EQ(world.sceneName(), "Joc");
  EXPECT_EQ(spy.named("scene").size(), 2u);
  tap("pausa");
  runFor(0.4);
  tap("exit");
  EXPECT_EQ(world.sceneName(), "Menu");
  EXPECT_EQ(world.timeScale(), 1.0f);
}

TEST_F(PauseTest, TheNextLevelButtonAddsOneToTheLevel) {
  // Two infected plus the counted landing make 3, the target of 1-1, so the end panel appears with
  // its button.
  controller().controlInfectado = 2;
  fakeLanding("Pargela", true);
  frame();
  ASSERT_TRUE(shown("playFinal"));
  tap("playFinal");
  EXPECT_EQ(prefs.getInt(keys::kLevel), 2);
  EXPECT_EQ(text("infectados"), "0/3");
  EXPECT_EQ(spy.named("scene").size(), 2u);
}

}  // namespace
}  // namespace game::testing
