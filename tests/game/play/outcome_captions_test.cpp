// What the screen says of an attempt's end: a failure shows "MISSED!" or "TIME'S UP!" over the
// wait before the reload, which keeps its 0.8 seconds; declining the second life reloads at once
// with no caption; the end panel heads a win and the two kinds of pass.

#include "game/state/pref_keys.h"
#include "tests/game/play/game_scene.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;

enum class Ending { Loss, TimeOut, Landing };

class OutcomeCaptionsTest : public GameSceneTest {
 protected:
  // Brings the attempt to its end in the way asked for. Each case prepares the state and then runs
  // the one frame in which the controller acts on it. The scene must have been started.
  void end(Ending how) {
    switch (how) {
      case Ending::Loss:
        // The same key is set to 1 by fakeLanding for a landing. The value 2 stands for a lost
        // virus here.
        prefs.setInt(keys::kLevitar, 2);
        frame();
        break;
      case Ending::TimeOut:
        drag(0, 50);  // a release starts the countdown, though it launches nothing
        // Set after the drag, because the countdown must already be running. What is left is so
        // little that the next frame ends it.
        controller().cuentaAtras = 0.51f;
        frame();
        break;
      case Ending::Landing:
        fakeLanding("Pargela", true);
        frame();
        break;
    }
  }
  // at() throws when there are fewer events than expected, so a missing one fails the test instead
  // of reading past the end.
  double timeOf(const char* event, std::size_t index = 0) const { return spy.named(event).at(index).timeSeconds; }
};

struct Failure {
  const char* name;
  Ending how;
  const char* caption;
};

class FailureCaption : public OutcomeCaptionsTest, public ::testing::WithParamInterface<Failure> {};

TEST_P(FailureCaption, ShowsOverTheWaitAndTheReloadKeepsItsTime) {
  const Failure& c = GetParam();
  start(1, 1);
  EXPECT_FALSE(shown("lossCaption"));
  end(c.how);
  ASSERT_THAT(outcomes(), ElementsAre("failed 0"));
  EXPECT_TRUE(shown("lossCaption")) << "at once";
  EXPECT_EQ(text("lossCaption"), c.caption);
  // 0.76 s is 38 frames of 0.02 s, just short of the 0.8 s wait. The 5 frames further down bring
  // it to 0.86 s, past the reload.
  runFor(0.76);
  // The first "scene" event is the start of the test itself, so a count of 2 means one reload.
  EXPECT_EQ(spy.named("scene").size(), 1u);
  EXPECT_TRUE(shown("lossCaption")) << "through the wait";
  runFor(0.1);
  ASSERT_EQ(spy.named("scene").size(), 2u);
  EXPECT_NEAR(timeOf("scene", 1) - timeOf("outcome"), 0.8, kFrame + 1e-6) << "the reload comes 0.8 s after the end";
  EXPECT_FALSE(shown("lossCaption")) << "the new attempt starts without it";
}

INSTANTIATE_TEST_SUITE_P(Failures, FailureCaption,
                         ::testing::Values(Failure{"lost_virus", Ending::Loss, "MISSED!"},
                                           Failure{"time_out", Ending::TimeOut, "TIME'S UP!"}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(OutcomeCaptionsTest, DecliningTheSecondLifeReloadsAtOnceWithoutACaption) {
  start(1, 1);
  end(Ending::Landing);
  // After one infection a lost virus leads to the offer of a second life instead of a failure. The
  // landing itself adds no outcome, so the list holds a single entry.
  end(Ending::Loss);
  ASSERT_THAT(outcomes(), ElementsAre("offer 0"));
  EXPECT_FALSE(shown("lossCaption")) << "the offer is not a failure";
  tap("btnNoPublicidad");
  // No waiting comes before this check, so the reload must happen within the two frames of the
  // tap, far below the 0.8 s of a failure.
  ASSERT_EQ(spy.named("scene").size(), 2u);
  EXPECT_FALSE(shown("lossCaption"));
}

struct Headline {
  const char* name;
  std::int32_t infectedBefore;
  Ending how;
  const char* outcome;
  const char* headline;
};

class EndPanelHeadline : public OutcomeCaptionsTest, public ::testing::WithParamInterface<Headline> {};

TEST_P(EndPanelHeadline, SaysHowTheLevelEnded) {
  const Headline& c = GetParam();
  start(1, 1);  // a pass needs 2 infected, the win 3
  // With 2 infected beforehand, a landing that infects makes 3 and wins. A time-out or a lost
  // virus leaves it at 2, which is enough for a pass.
  controller().controlInfectado = c.infectedBefore;
  end(c.how);
  ASSERT_EQ(outcomes().size(), 1u);
  // Compares the word before the space, so "passed 1" counts as "passed" and the number of stars
  // is left open.
  EXPECT_EQ(outcomes()[0].substr(0, outcomes()[0].find(' ')), c.outcome);
  EXPECT_TRUE(shown("superado"));
  EXPECT_TRUE(shown("endHeadline"));
  EXPECT_EQ(text("endHeadline"), c.headline);
  EXPECT_FALSE(shown("lossCaption"));
}

INSTANTIATE_TEST_SUITE_P(
    Ends, EndPanelHeadline,
    ::testing::Values(Headline{"won", 2, Ending::Landing, "won", "LEVEL COMPLETE"},
                      Headline{"passed_at_the_time_out", 2, Ending::TimeOut, "passed", "OUT OF TIME"},
                      Headline{"passed_with_the_virus_lost", 2, Ending::Loss, "passed", "LEVEL PASSED"}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace game::testing
