#include "game/state/pref_keys.h"
#include "tests/game/play/game_scene.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;

/// Ends an attempt of a level after `infected` infections and `taken` seconds, through the
/// early end (`early`) or the win at the target.
struct OutcomeCase {
  const char* name;
  std::int32_t map, level;
  std::int32_t oldRecord;
  std::int32_t infected;
  float taken;
  bool early;
  const char* outcome;  ///< kind and shown stars
  std::int32_t record;  ///< the star record afterwards
  std::int32_t totalChange;
  const char* nextKey;  ///< the key opened, or ""
};

class Outcomes : public GameSceneTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(Outcomes, StarsRecordsTotalsAndOpenedLevels) {
  const OutcomeCase& c = GetParam();
  prefs.setInt(keys::controlLevelEstrella(c.map, c.level), c.oldRecord);
  prefs.setInt(keys::kTotalEstrellas, 10);
  start(c.map, c.level);
  controlJuego& game = controller();
  game.cuentaAtras = game.tiempoTotal - c.taken;
  game.unInfectado = true;
  if (c.early) {
    game.controlInfectado = c.infected;
    game.vida = false;
    game.superadoFinal();
  } else {
    game.controlInfectado = c.infected - 1;
    fakeLanding("Pargela", true);
    frame();
  }
  EXPECT_THAT(outcomes(), ElementsAre(c.outcome));
  EXPECT_EQ(prefs.getInt(keys::controlLevelEstrella(c.map, c.level)), c.record);
  EXPECT_EQ(prefs.getInt(keys::kTotalEstrellas), 10 + c.totalChange);
  if (*c.nextKey) {
    EXPECT_EQ(prefs.getInt(c.nextKey), 1) << c.nextKey;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ends, Outcomes,
    ::testing::Values(
        // 1-1: Infectado 2/2/3, Tiempo2 40, Tiempo3 30.
        OutcomeCase{"win_fast_three_stars", 1, 1, 0, 3, 25, false, "won 3", 3, 3, "controlLevel12"},
        OutcomeCase{"win_slower_lowers_a_two", 1, 1, 2, 3, 50, false, "won 1", 1, -1, "controlLevel12"},
        OutcomeCase{"win_keeps_a_three", 1, 1, 3, 3, 50, false, "won 1", 3, 0, "controlLevel12"},
        OutcomeCase{"win_middle_two_stars", 1, 1, 1, 3, 40, false, "won 2", 2, 1, "controlLevel12"},
        OutcomeCase{"early_pass_two_stars", 1, 1, 0, 2, 35, true, "passed 2", 2, 2, "controlLevel12"},
        OutcomeCase{"early_pass_late_one_star", 1, 1, 0, 2, 45, true, "passed 1", 1, 1, "controlLevel12"},
        OutcomeCase{"early_pass_leaves_a_two", 1, 1, 2, 2, 45, true, "passed 1", 2, 0, "controlLevel12"},
        OutcomeCase{"early_pass_over_a_one", 1, 1, 1, 2, 10, true, "passed 2", 2, 1, "controlLevel12"},
        OutcomeCase{"early_failure", 1, 1, 0, 1, 10, true, "failed 0", 0, 0, ""},
        // 1-12 opens the metro, 3-12 the plane; 2-12 opens nothing.
        OutcomeCase{"bus_12_opens_metro", 1, 12, 0, 4, 20, false, "won 3", 3, 3, "lvlMetro"},
        OutcomeCase{"metro_12_pass_opens_plane", 3, 12, 0, 1, 20, true, "passed 2", 2, 2, "lvlAvio"},
        // 3-4 is won on the third infection although a pass needs five.
        OutcomeCase{"target_below_pass_count", 3, 4, 0, 3, 60, false, "won 3", 3, 3, "controlLevel35"},
        // A record of 5 is not one the game writes: the total stays.
        OutcomeCase{"odd_old_record", 1, 1, 5, 3, 25, false, "won 3", 3, 0, "controlLevel12"}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(GameSceneTest, PlaneLevelTwelveOpensNothingAndHidesTheNextButton) {
  start(2, 12);
  controller().controlInfectado = 12;
  fakeLanding("Pargela", true);
  frame();
  EXPECT_THAT(outcomes(), ElementsAre("won 3"));
  EXPECT_FALSE(shown("playFinal"));
  EXPECT_FALSE(prefs.contains("controlLevel213"));
  EXPECT_FALSE(prefs.contains(keys::kLvlMetro));
  EXPECT_FALSE(prefs.contains(keys::kLvlAvio));
}

TEST_F(GameSceneTest, ALossBeforeAnyLandingIsAFailureThatReloadsTheLevel) {
  start(1, 1);
  prefs.setInt(keys::kLevitar, 2);
  frame();
  EXPECT_THAT(outcomes(), ElementsAre("failed 0"));
  EXPECT_THAT(sounds(), ElementsAre("soMuerte"));
  EXPECT_FALSE(world.findByName("dead") == nullptr);
  EXPECT_TRUE(world.findByName("dead")->activeSelf());
  EXPECT_FALSE(world.findByName("alive")->activeSelf());
  frames(3);
  EXPECT_THAT(outcomes(), ElementsAre("failed 0")) << "a loss is handled once";
  runFor(0.8);
  EXPECT_EQ(spy.named("scene").size(), 2u) << "the level starts afresh 0.8 s later";
}

TEST_F(GameSceneTest, ASecondLossAfterASecondLifeIsAFailure) {
  start(1, 1);
  fakeLanding("Pargela", false);
  frame();
  prefs.setInt(keys::kLevitar, 2);
  frame();
  EXPECT_THAT(outcomes(), ElementsAre("offer 0"));
  EXPECT_THAT(spy.logLines(), ::testing::Contains("2n VIDA"));
  EXPECT_TRUE(shown("publicidad"));
  controller().mort = true;  // as a second life leaves it
  frame();
  EXPECT_THAT(outcomes(), ElementsAre("offer 0", "failed 0"));
}

/// After an outcome the attempt is over, whatever comes after it: a drag, a pending launch
/// request, a landing the contact rules report, a loss, the countdown set again.
struct AfterTheEnd {
  const char* name;
  bool win;  ///< won at the target; else passed by a time-out with a launch request pending
  const char* outcome;
};

class AnOutcomeIsFinal : public GameSceneTest, public ::testing::WithParamInterface<AfterTheEnd> {};

TEST_P(AnOutcomeIsFinal, NothingOfThePlayRunsBehindTheEndPanel) {
  const AfterTheEnd& c = GetParam();
  start(1, 1);
  drag(0, 50);  // the countdown runs
  controlJuego& game = controller();
  game.controlInfectado = 2;
  if (c.win) {
    fakeLanding("Pargela", true);
    frame();
  } else {
    game.perfecto = 4;  // this landing makes 3 of 4: no win
    fakeLanding("Pargela", true, {5, 0, 0});
    frame();
    drag(0, 0);  // a tap while perched: a launch request that is rejected and stays pending
    game.cuentaAtras = 0.6f;
    runFor(0.2);
  }
  ASSERT_THAT(outcomes(), ElementsAre(c.outcome));
  const std::size_t soundsAtTheEnd = sounds().size();

  runFor(0.5);
  drag(0, 500);
  frames(3);
  fakeLanding("Pargela", true, {20, 0, 0});
  frames(3);
  prefs.setInt(keys::kLevitar, 2);
  frames(3);
  game.temporizador = true;
  frames(3);

  EXPECT_THAT(outcomes(), ElementsAre(c.outcome)) << "one outcome an attempt";
  EXPECT_TRUE(spy.named("launch").empty()) << "no launch";
  EXPECT_EQ(spy.named("land").size(), 1u) << "the landing behind the panel is not handled";
  EXPECT_FALSE(game.tirar);
  const std::vector<std::string> played = sounds();
  const std::vector<std::string> after(played.begin() + static_cast<std::ptrdiff_t>(soundsAtTheEnd), played.end());
  EXPECT_THAT(after, ::testing::Not(::testing::Contains("soMuerte")));
  EXPECT_THAT(after, ::testing::Not(::testing::Contains("soTirar")));
}

INSTANTIATE_TEST_SUITE_P(Ends, AnOutcomeIsFinal,
                         ::testing::Values(AfterTheEnd{"won", true, "won 3"},
                                           AfterTheEnd{"passed_with_a_request_pending", false, "passed 1"}),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace game::testing
