/*
 * Checks the state a level is in once its scene has started: stale flags cleared, counter and time
 * shown, circles kept or hidden, aiming locked behind the tutorial. Preferences are set before the
 * scene starts, because the build reads them. The last two tests make the start fail, once through
 * a level missing from the table and once through a build that breaks midway, and expect one log
 * line and a return to the menu.
 */
#include "game/state/pref_keys.h"
#include "tests/game/play/game_scene.h"

namespace game::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

TEST_F(GameSceneTest, FlagsLeftByAnEarlierAttemptAreResetBeforeAnythingElse) {
  for (std::string_view key : {keys::kLevitar, keys::kTiro, keys::kVientoDerecha, keys::kVientoIzquierda,
                               keys::kMascara, keys::kAzafata, keys::kPausaAzafata, keys::kPublicidad}) {
    prefs.setInt(key, 1);
  }
  start(1, 1);
  for (std::string_view key : {keys::kLevitar, keys::kTiro, keys::kVientoDerecha, keys::kVientoIzquierda,
                               keys::kMascara, keys::kAzafata, keys::kPausaAzafata, keys::kPublicidad}) {
    EXPECT_EQ(prefs.getInt(key), 0) << key;
  }
  // Ten frames give a closed flag that had survived the start time to show the resume count.
  frames(10);
  EXPECT_FALSE(shown("reEmpieza")) << "a video closed in an earlier attempt does not resume this one";
}

// One level and what its start must show: the counter as infected over target, and the full time
// as minutes and seconds, so "04:10" is 250 seconds.
struct StartCase {
  std::int32_t map;
  std::int32_t level;
  const char* counter;
  const char* countdown;
  bool circlesKept;
};

class LevelStart : public GameSceneTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(LevelStart, ShowsTheCounterTheFullTimeAndKeepsOrHidesTheCircles) {
  const StartCase& c = GetParam();
  start(c.map, c.level);
  EXPECT_EQ(text("infectados"), c.counter);
  EXPECT_EQ(text("tiempo"), c.countdown);
  // The test scene has one circle. Kept, it is found by its tag and respawns stays empty; hidden,
  // the tag search finds nothing and respawns holds one entry.
  EXPECT_EQ(world.findByTag("Circulo").size(), c.circlesKept ? 1u : 0u);
  EXPECT_EQ(controller().respawns.size(), c.circlesKept ? 0u : 1u);
  runFor(5);
  EXPECT_EQ(text("tiempo"), c.countdown) << "the countdown waits for the first release";
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelStart,
                         ::testing::Values(StartCase{0, 1, "0/1", "01:00", true}, StartCase{1, 1, "0/3", "01:00", true},
                                           StartCase{1, 2, "0/3", "01:00", true},
                                           StartCase{1, 3, "0/3", "01:00", false},
                                           StartCase{2, 9, "0/10", "02:00", false},
                                           StartCase{3, 11, "0/18", "04:10", false},
                                           StartCase{3, 12, "0/1", "01:00", false}));

TEST_F(GameSceneTest, TheTutorialsVideosLockAimingUntilTheyHaveBeenSeen) {
  start(0, 1, /*tutorialSeen=*/false);
  EXPECT_TRUE(shown("fondoNegro"));
  EXPECT_TRUE(shown("videoTutorial"));
  EXPECT_FALSE(controller().tirar);
  EXPECT_FALSE(world.findByName("soFondo")->activeSelf());
  EXPECT_TRUE(world.findByName("soTutorial")->activeSelf());
  // 500 pixels upward would launch in an unlocked level. Here the drag must not even start the
  // countdown, which a merely rejected drag does.
  drag(0, 500);
  EXPECT_TRUE(spy.named("launch").empty());
  EXPECT_EQ(text("tiempo"), "01:00");
}

TEST_F(GameSceneTest, ALevelTheTableDoesNotHoldGoesBackToTheMenuWithOneLogLine) {
  world.registerScene("Menu", [](engine::World& w) { w.createObject("menu"); });
  start(1, 13);
  EXPECT_THAT(spy.logLines(), ElementsAre("level 1-13 cannot be played (the level table has no level 1-13); back to the menu"));
  // The start itself only logs the fault; the menu is checked after one more frame.
  frame();
  EXPECT_EQ(world.sceneName(), "Menu");
}

TEST_F(GameSceneTest, ABuildThatFailsStopsWhereItFailedAndGoesBackToTheMenu) {
  world.registerScene("Menu", [](engine::World& w) { w.createObject("menu"); });
  world.registerScene("Joc", [](engine::World& w) {
    buildTestGameScene(w);
    // Registering "Joc" again puts this builder in place of the plain one. Cutting the list to two
    // entries before the level is built makes the build fail partway, after the room has been
    // placed.
    w.findByName("controlJuego")->require<controlJuego>().pargela.resize(2);
  });
  prefs.setInt(keys::kMapa, 1);
  prefs.setInt(keys::kLevel, 1);
  prefs.setInt(keys::kTutorial, 1);
  // Starting the scene still succeeds: the fault is handled inside the level's own start and does
  // not surface as a failed scene load.
  ASSERT_TRUE(world.startScene("Joc"));
  ASSERT_EQ(spy.logLines().size(), 1u);
  EXPECT_THAT(spy.logLines()[0], ::testing::StartsWith("level 1-1 cannot be played ("));
  EXPECT_EQ(world.findByName("room") != nullptr, true) << "what was placed before the fault stays";
  frame();
  EXPECT_EQ(world.sceneName(), "Menu");
}

}  // namespace
}  // namespace game::testing
