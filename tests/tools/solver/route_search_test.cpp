/*
 * Checks the pieces the route search stands on, then the route it finds. The first two tests cover
 * the inverse of the game's drag formulas and the parallel job runner. The BusSearch tests share
 * one report, searched before the first of them runs, and judge its best route three ways: by its
 * recorded outcome, by replaying each throw with the aim turned a little, and by running its
 * written scenario through the command-line simulator.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "app/command_line.h"
#include "game/play/controlJuego.h"
#include "tools/solver/parallel.h"
#include "tools/solver/route_search.h"
#include "tools/solver/throw_plan.h"

namespace solver {
namespace {

TEST(ThrowPlan, EveryForceAndSidewaysValueHasADragThatGivesIt) {
  for (int tenths = 10; tenths <= 99; ++tenths) {
    // Divided from a whole number each time, so no rounding error builds up from 1.0 to 9.9.
    const float value = static_cast<float>(tenths) / 10.0f;
    EXPECT_FLOAT_EQ(game::controlJuego::calcularFuerza(static_cast<float>(dragForForce(value))), value);
    // The game reads "began - ended": the drag to the left gives the positive value.
    EXPECT_FLOAT_EQ(game::controlJuego::calcularDireccion(static_cast<float>(-dragForSideways(value))), value);
    EXPECT_FLOAT_EQ(game::controlJuego::calcularDireccion(static_cast<float>(-dragForSideways(-value))), -value);
  }
  EXPECT_FLOAT_EQ(game::controlJuego::calcularFuerza(static_cast<float>(dragForForce(10))), 10);
  EXPECT_EQ(dragForSideways(0), 0);
}

TEST(ForEachParallel, RunsEveryJobOnceAndPassesOnAFailure) {
  // Atomic, as jobs run on several threads. A skipped job would show as 0 and a repeated one as 2.
  std::vector<std::atomic<int>> runs(500);
  forEachParallel(runs.size(), 8, [&](std::size_t i) { ++runs[i]; });
  for (const auto& r : runs) EXPECT_EQ(r.load(), 1);
  forEachParallel(0, 8, [](std::size_t) { FAIL() << "no job to run"; });
  EXPECT_THROW(forEachParallel(50, 4,
                               [](std::size_t i) {
                                 if (i == 17) throw std::runtime_error("job 17");
                               }),
               std::runtime_error);
}

/// The search on a small level, once for the whole suite.
class BusSearch : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    SearchOptions options;
    options.threads = 4;
    options.budgetSeconds = 60;
    // Shared by the tests of the suite, so a test must leave it unchanged for the next one.
    report_ = new SearchReport(searchRoute(kSetup, options));
  }
  static void TearDownTestSuite() { delete report_; }
  static constexpr LevelSetup kSetup{.map = 1, .level = 1, .seed = 2};
  static SearchReport* report_;
};
SearchReport* BusSearch::report_ = nullptr;

TEST_F(BusSearch, WinsTheLevelWithinItsThreeStarTimeAtAPersonsPace) {
  // Asserted, not expected, because the next line dereferences it.
  ASSERT_TRUE(report_->best);
  const Route& route = *report_->best;
  ASSERT_TRUE(route.won());
  EXPECT_EQ(route.result.outcome->stars, 3);
  EXPECT_EQ(route.infected(), 3);
  for (const Throw& t : route.throws) {
    EXPECT_GE(t.waitSeconds, SearchOptions{}.paceSeconds);
    EXPECT_LE(std::abs(t.aimDegrees), 60.0f);
  }
}

TEST_F(BusSearch, EachThrowStillLandsWithTheAimOffByTheTolerance) {
  ASSERT_TRUE(report_->best);
  const Route& route = *report_->best;
  for (std::size_t i = 0; i < route.throws.size(); ++i) {
    for (float off : {-1.0f, 1.0f}) {
      // Throws 0 to i, with only the last one turned. The ones before it stay as found, since they
      // make the state it is thrown into; for i = 2 three throws are played.
      std::vector<Throw> throws(route.throws.begin(), route.throws.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      throws.back().aimDegrees += off;
      const PlayResult result = play(kSetup, throws);
      // Without this, back() could be the result of an earlier throw.
      ASSERT_EQ(result.throws.size(), throws.size());
      EXPECT_EQ(result.throws.back().kind, ThrowResult::Kind::Landed) << "throw " << i << " off by " << off;
    }
  }
}

TEST_F(BusSearch, ItsScenarioPlaysTheSameWinThroughTheSimulator) {
  ASSERT_TRUE(report_->best);
  const std::string scenario = report_->best->scenario();
  std::vector<std::string> words{"sim", "--fresh", "--script", "-"};
  // The marker is seven characters long, so the header starts at the first option after it, and
  // getline ends it with that line.
  std::istringstream header(scenario.substr(scenario.find("# sim: ") + 7));
  std::string options;
  std::getline(header, options);
  std::istringstream split(options);
  for (std::string w; split >> w;) words.push_back(w);
  // The script is the whole scenario, its comment lines included.
  std::istringstream in(scenario);
  std::ostringstream out, err;
  ASSERT_EQ(app::runCommandLine(words, in, out, err), 0) << err.str();
  EXPECT_THAT(out.str(), ::testing::HasSubstr("\"ev\":\"outcome\",\"kind\":\"won\",\"stars\":3"));
  EXPECT_THAT(scenario, ::testing::HasSubstr("# expect: \"ev\":\"outcome\",\"kind\":\"won\",\"stars\":3,"));
}

}  // namespace
}  // namespace solver
