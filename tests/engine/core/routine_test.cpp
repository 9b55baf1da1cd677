/*
 * Checks when a behaviour's coroutines start, when a wait lets them go on, and what ends them. The
 * fixture puts one Script into a scene; a test hands one of its routines to startRoutine, steps
 * frames, and compares what the routine wrote into the timeline. The number of routines the world
 * still holds, and a flag set when a routine's frame is destroyed, show that an ended routine is
 * really gone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "recorder.h"
#include "tests/support/world_fixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

/// Sets a flag when the routine frame holding it is destroyed.
struct FrameGuard {
  bool* destroyed;
  ~FrameGuard() { *destroyed = true; }
};

class Script : public Behaviour {
 public:
  explicit Script(Timeline& timeline) : timeline_(&timeline) {}

  // The mark is taken by value because a coroutine keeps its parameters in its own frame; a
  // reference to a passing text would be dead after the wait.
  Routine markAfter(double seconds, std::string mark) {
    timeline_->add("started " + mark);
    co_await waitSeconds(seconds);
    timeline_->add(mark + " at frame " + std::to_string(world().frameCount()));
  }
  Routine guarded(bool* destroyed) {
    FrameGuard guard{destroyed};
    // The loop never ends by itself, so the guard's flag can only be set by the routine being
    // ended from outside.
    for (;;) {
      co_await nextFrame();
      timeline_->add("tick");
    }
  }
  Routine stopsItself() {
    co_await nextFrame();
    timeline_->add("before stop");
    // Called from inside the running routine, this cannot cut it off on the spot: the code runs on
    // to the next co_await, so "after stop" is still written.
    stopRoutines();
    timeline_->add("after stop");
    co_await nextFrame();
    timeline_->add("never");
  }
  Routine throwsAfterAFrame() {
    co_await nextFrame();
    throw std::runtime_error("boom");
  }

 private:
  Timeline* timeline_;
};

class RoutineTest : public WorldFixture {
 protected:
  Script* script = nullptr;
  // Goes empty when the object is destroyed; the raw script pointer does not, so it must not be
  // used after that.
  ObjectHandle holder;

  void SetUp() override {
    world.registerScene("other", [](World& w) { w.createObject("other"); });
    startScene("main", [this](World& w) {
      SceneObject& o = w.createObject("holder");
      script = &o.add<Script>(timeline);
      holder = o.handle();
    });
  }
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitThenResumesWhenTheWaitEnds) {
  frame();  // frame 1
  script->startRoutine(script->markAfter(0.5, "half"));
  EXPECT_THAT(timeline.entries, ElementsAre("started half"));
  // Started at t = 1/60: the wait ends at the first frame whose time reaches 31/60.
  frames(29);
  // Frame 30 is at 30/60, one frame short of the end of the wait.
  EXPECT_EQ(timeline.entries.size(), 1u);
  frame();
  EXPECT_THAT(timeline.entries, ElementsAre("started half", "half at frame 31"));
}

TEST_F(RoutineTest, AWaitOfZeroStillWaitsForTheNextFrame) {
  frame();
  script->startRoutine(script->markAfter(0.0, "zero"));
  EXPECT_THAT(timeline.entries, ElementsAre("started zero"));
  frame();
  EXPECT_THAT(timeline.entries, ElementsAre("started zero", "zero at frame 2"));
}

TEST_F(RoutineTest, EndsWithItsBehavioursObject) {
  bool destroyed = false;
  script->startRoutine(script->guarded(&destroyed));
  frames(2);
  EXPECT_THAT(timeline.entries, ElementsAre("tick", "tick"));
  world.destroy(*holder);
  EXPECT_FALSE(destroyed) << "destruction waits for the end of the step";
  frame();
  EXPECT_TRUE(destroyed);
  EXPECT_FALSE(holder);
  EXPECT_EQ(world.routines().size(), 0u);
}

TEST_F(RoutineTest, EndsWithItsScene) {
  bool destroyed = false;
  script->startRoutine(script->guarded(&destroyed));
  frame();
  ASSERT_TRUE(world.loadScene("other"));
  EXPECT_FALSE(destroyed) << "the load waits for the end of the frame";
  frame();
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(world.routines().size(), 0u);
  EXPECT_EQ(world.sceneName(), "other");
  frames(3);
  // The first tick is from the frame before the load was asked for. The second shows that routines
  // resume before the load takes place at the end of its frame.
  EXPECT_THAT(timeline.entries, ElementsAre("tick", "tick")) << "resumed in the frame of the load, then never";
}

TEST_F(RoutineTest, StoppingItselfEndsItAtItsNextWait) {
  script->startRoutine(script->stopsItself());
  frames(3);
  EXPECT_THAT(timeline.entries, ElementsAre("before stop", "after stop"));
  EXPECT_EQ(world.routines().size(), 0u);
}

TEST_F(RoutineTest, AnEscapingErrorIsLoggedAndTheWorldGoesOn) {
  script->startRoutine(script->throwsAfterAFrame());
  frames(2);
  // The throw comes in the first of the two frames; the second passes without another log line, as
  // the routine has been dropped.
  EXPECT_THAT(spy.logLines(), ElementsAre("error in routine: boom"));
  EXPECT_EQ(world.routines().size(), 0u);
  script->startRoutine(script->markAfter(0.0, "later"));
  frame();
  EXPECT_EQ(timeline.entries.back(), "later at frame 3");
}

TEST_F(RoutineTest, WaitsCountScaledTime) {
  frame();
  world.setTimeScale(0.5f);
  script->startRoutine(script->markAfter(0.5, "slow"));
  // At half speed 0.9 seconds count as 0.45, short of the 0.5 waited for. The next 0.15 bring the
  // total to 1.05, which counts as 0.525.
  runFor(0.9);
  EXPECT_EQ(timeline.entries.size(), 1u);
  runFor(0.15);
  EXPECT_EQ(timeline.entries.size(), 2u);
}

}  // namespace
}  // namespace engine::testing
