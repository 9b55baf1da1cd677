/*
 * Runs coroutines on a RoutineScheduler under a made-up clock and checks in which frame, and in
 * what order, each goes on. All tests but the one that sums frame times use a Driver: a step
 * advances the frame and resumes what is due, and the scripts write to a trace that is compared
 * whole. Every routine must be started before the step that is to resume it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/time/routine_scheduler.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// A quarter is exact in binary, so frame times carry no rounding and a wait of 0.5 ends exactly at
// frame 2.
constexpr double kFrameSeconds = 0.25;
constexpr double kNextFrame = -1;  // in a script: wait for the next frame, not for seconds

/// Drives a scheduler as the world does: frame n at n quarter-seconds, each resumption written
/// down as "name@frame".
struct Driver {
  RoutineScheduler scheduler;
  std::vector<std::string> trace;
  std::uint64_t frame = 0;

  // Both parameters are taken by value because a coroutine keeps its own copies across
  // suspensions, while references could dangle once the caller's arguments are gone. The Driver is
  // reached through `this` and must outlive the routine.
  Routine scripted(std::string name, std::vector<double> waits) {
    for (const double wait : waits) {
      if (wait == kNextFrame) {
        co_await nextFrame();
      } else {
        co_await waitSeconds(wait);
      }
      trace.push_back(name + "@" + std::to_string(frame));
    }
  }
  void step() {
    // Counted up first, so the first step is frame 1 at 0.25 s and the trace shows the frame being
    // run.
    ++frame;
    scheduler.resumeDue(static_cast<double>(frame) * kFrameSeconds, frame);
  }
  void steps(int count) {
    for (int i = 0; i < count; ++i) step();
  }
};

struct OrderCase {
  const char* what;
  std::vector<std::pair<const char*, std::vector<double>>> routines;  // in start order
  int frames;
  std::vector<std::string> resumed;
};

TEST(RoutineSchedulerTest, ResumesTheDueRoutinesOfAFrameInTheOrderTheyWereStarted) {
  // In the first case b's wait ends at 0.3 s, between frames 1 and 2, so it resumes at frame 2
  // along with a, and a goes first because it was started first.
  const std::vector<OrderCase> cases{
      {"due together though waits end apart", {{"a", {0.5}}, {"b", {0.3}}}, 2, {"a@2", "b@2"}},
      {"one not yet due is left for later", {{"a", {0.75}}, {"b", {0.25}}, {"c", {0.5}}}, 3, {"b@1", "c@2", "a@3"}},
      {"next-frame and timed waits mixed",
       {{"a", {0.25, 0.25}}, {"b", {kNextFrame, kNextFrame, kNextFrame}}, {"c", {0.5}}},
       3,
       {"a@1", "b@1", "a@2", "b@2", "c@2", "b@3"}},
      {"a wait that ends between frames ends at the next one", {{"a", {0.3}}, {"b", {0.2}}}, 2, {"b@1", "a@2"}},
      {"a wait of zero lasts a frame", {{"a", {0, 0}}, {"b", {kNextFrame}}}, 2, {"a@1", "b@1", "a@2"}},
      {"a routine resumes once a frame, however short its waits", {{"a", {0, 0, 0}}}, 3, {"a@1", "a@2", "a@3"}},
      {"long waits outlast short ones started later",
       {{"slow", {1.0}}, {"x", {0.25, 0.25, 0.25, 0.25}}},
       4,
       {"x@1", "x@2", "x@3", "slow@4", "x@4"}},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.what);
    Driver driver;
    for (const auto& [name, waits] : c.routines) driver.scheduler.start(nullptr, driver.scripted(name, waits));
    driver.steps(c.frames);
    EXPECT_THAT(driver.trace, ElementsAreArray(c.resumed));
    EXPECT_EQ(driver.scheduler.size(), 0u) << "every script has ended";
  }
}

TEST(RoutineSchedulerTest, WaitsSummedFromFrameTimesEndOnTime) {
  // Thirty frames of 1/60 s add up to a little under 0.5 s in doubles.
  RoutineScheduler scheduler;
  std::vector<std::uint64_t> resumedAt;
  std::uint64_t frame = 0;
  double now = 0;
  // The routine reaches its captures through the lambda object, so the lambda needs a name and a
  // life as long as the routine's.
  auto halfSecond = [&]() -> Routine {
    co_await waitSeconds(0.5);
    resumedAt.push_back(frame);
  };
  scheduler.start(nullptr, halfSecond());
  // Goes one frame past the expected one, so a late resumption is recorded as 31 instead of
  // leaving the list empty.
  for (frame = 1; frame <= 31; ++frame) {
    now += 1.0 / 60.0;
    scheduler.resumeDue(now, frame);
  }
  EXPECT_THAT(resumedAt, ElementsAre(30u));
}

TEST(RoutineSchedulerTest, ARoutineStartedWhileFramesResumeWaitsForTheNextFrame) {
  Driver driver;
  auto starter = [&]() -> Routine {
    co_await waitSeconds(0.25);
    driver.trace.push_back("starter@" + std::to_string(driver.frame));
    // Started during frame 1 with a wait of zero, it must not run in that same frame. At frame 2
    // it follows "later", which was started before it.
    driver.scheduler.start(nullptr, driver.scripted("started", {0}));
  };
  driver.scheduler.start(nullptr, starter());
  driver.scheduler.start(nullptr, driver.scripted("later", {0.25, 0.25}));
  driver.steps(3);
  EXPECT_THAT(driver.trace, ElementsAre("starter@1", "later@1", "later@2", "started@2"));
}

TEST(RoutineSchedulerTest, StoppedRoutinesNeverResumeAndTheOthersKeepTheirTimes) {
  Driver driver;
  // Only the addresses of these three are used, as owners to stop by; their values never matter.
  int kept = 0;
  int dropped = 0;
  int stopper = 0;
  auto stopsDropped = [&]() -> Routine {
    co_await waitSeconds(0.5);
    driver.trace.push_back("stopper@" + std::to_string(driver.frame));
    driver.scheduler.stopOwner(&dropped);
  };
  // Many stopped routines with waits yet to end, around the ones that go on.
  for (int i = 0; i < 100; ++i) driver.scheduler.start(&dropped, driver.scripted("gone", {2.0}));
  // Its waits end at 0.25, 1.25 and 2.25 s, which are frames 1, 5 and 9.
  driver.scheduler.start(&kept, driver.scripted("kept", {0.25, 1.0, 1.0}));
  driver.scheduler.start(&stopper, stopsDropped());
  // Due in the same frame as the stopper but started after it: stopped before its turn.
  driver.scheduler.start(&dropped, driver.scripted("late", {0.5}));
  driver.steps(2);
  // These would be due at frame 3 and are stopped before it comes.
  for (int i = 0; i < 100; ++i) driver.scheduler.start(&dropped, driver.scripted("gone", {0.25}));
  driver.scheduler.stopOwner(&dropped);
  // Runs on to frame 12 at 3 s, past the 2 s at which the first hundred would have resumed.
  driver.steps(10);
  EXPECT_THAT(driver.trace, ElementsAre("kept@1", "stopper@2", "kept@5", "kept@9"));
  EXPECT_EQ(driver.scheduler.size(), 0u);
}

TEST(RoutineSchedulerTest, AnErrorEscapingWithoutAHandlerLeavesTheOtherDueRoutinesForTheNextFrame) {
  Driver driver;
  auto fails = [&]() -> Routine {
    co_await waitSeconds(0.25);
    throw std::runtime_error("boom");
  };
  driver.scheduler.start(nullptr, fails());
  driver.scheduler.start(nullptr, driver.scripted("b", {0.25, 0.25}));
  driver.scheduler.start(nullptr, driver.scripted("c", {0.25}));
  EXPECT_THROW(driver.step(), std::runtime_error);
  // The failing routine was started first, so its error leaves the step before b and c have had
  // their turn.
  EXPECT_THAT(driver.trace, ElementsAre());
  driver.steps(2);
  // b's second wait counts from its delayed resumption at 0.5 s, so it ends at frame 3.
  EXPECT_THAT(driver.trace, ElementsAre("b@2", "c@2", "b@3"));
  EXPECT_EQ(driver.scheduler.size(), 0u);
}

TEST(RoutineSchedulerTest, StopAllEndsEveryRoutineAndLaterOnesRunAsUsual) {
  Driver driver;
  for (const char* name : {"a", "b"}) driver.scheduler.start(nullptr, driver.scripted(name, {0.25, 0.25}));
  driver.step();
  driver.scheduler.stopAll();
  EXPECT_EQ(driver.scheduler.size(), 0u);
  driver.scheduler.start(nullptr, driver.scripted("c", {0.25}));
  // Frame 2 is when a and b would have resumed again; only c, started at 0.25 s, may appear there.
  driver.steps(2);
  EXPECT_THAT(driver.trace, ElementsAre("a@1", "b@1", "c@2"));
}

}  // namespace
}  // namespace engine::testing
