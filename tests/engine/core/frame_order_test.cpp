/*
 * Checks what one frame of the world calls, in which order and how often: physics ticks, contact
 * notices, frame ticks, then resumed routines. Behaviours write their calls into the fixture's
 * shared timeline or count them, and clearing the timeline between phases leaves just the newest
 * calls to compare. Later tests vary the time scale, change the tree between frames, or change it
 * in the middle of a frame tick.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/physics/collider.h"
#include "recorder.h"
#include "tests/support/world_fixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

class RoutineRecorder : public Recorder {
 public:
  using Recorder::Recorder;

 protected:
  void onStart() override {
    Recorder::onStart();
    startRoutine(everyFrame());
  }

 private:
  Routine everyFrame() {
    for (;;) {
      // Waiting comes before recording, so the routine started in frame one writes its first entry
      // in frame two.
      co_await nextFrame();
      add("routine");
    }
  }
};

class FrameOrderTest : public WorldFixture {
 protected:

  // The centres lie 0.5 apart and the radii add up to 2, so the two overlap from the first physics
  // tick without anything having to move.
  void buildOverlappingPair() {
    startScene("pair", [this](World& w) {
      SceneObject& mover = w.createObject("A");
      mover.add<Body>();
      mover.add<SphereCollider>(SphereColliderDef{.radius = 1, .trigger = true});
      mover.add<RoutineRecorder>(timeline, "A");
      SceneObject& still = w.createObject("B");
      still.transform().setPosition({0.5f, 0, 0});
      still.add<SphereCollider>(SphereColliderDef{.radius = 1});
      still.add<Recorder>(timeline, "B");
    });
  }
};

TEST_F(FrameOrderTest, PhysicsTicksThenContactsThenFrameTicksThenRoutines) {
  buildOverlappingPair();
  EXPECT_THAT(timeline.entries, ElementsAre("create A", "enable A", "create B", "enable B"));
  timeline.clear();

  // One physics step long. Each object's start call comes right before its own first physics tick,
  // not in a pass of its own.
  frame(0.02);
  EXPECT_THAT(timeline.entries, ElementsAre("start A", "physics A", "start B", "physics B", "begin B A",
                                            "begin A B", "frame A", "frame B"));
  timeline.clear();

  frame(0.02);
  EXPECT_THAT(timeline.entries, ElementsAre("physics A", "physics B", "continue B A", "continue A B", "frame A",
                                            "frame B", "routine A"));
}

struct StepCase {
  const char* name;
  double realFrameSeconds;
  float timeScale;
  int frames;
  int expectedSteps;
};

class PhysicsStepCount : public WorldFixture, public ::testing::WithParamInterface<StepCase> {};

class StepCounter : public Behaviour {
 public:
  explicit StepCounter(int& steps) : steps_(&steps) {}

 protected:
  void onPhysics() override { ++*steps_; }

 private:
  int* steps_;
};

TEST_P(PhysicsStepCount, FixedStepsFollowScaledFrameTime) {
  const StepCase& c = GetParam();
  int steps = 0;
  startScene("count", [&steps](World& w) { w.createObject("counter").add<StepCounter>(steps); });
  world.setTimeScale(c.timeScale);
  frames(c.frames, c.realFrameSeconds);
  EXPECT_EQ(steps, c.expectedSteps);
}

// The counts fit a step of 0.02 s. Sixty frames of 1/60 s make 1 s, or 50 steps, and 100 at double
// speed. A 2 s frame counts as 1/3 s, which is 16 whole steps and a remainder; three of them add
// up to 1 s and so reach 50, not 48.
INSTANTIATE_TEST_SUITE_P(
    Frames, PhysicsStepCount,
    ::testing::Values(StepCase{"sixty_fps", 1.0 / 60.0, 1.0f, 60, 50},
                      StepCase{"fifty_fps_one_each", 1.0 / 50.0, 1.0f, 10, 10},
                      StepCase{"long_frame_capped_at_a_third", 2.0, 1.0f, 1, 16},
                      StepCase{"three_capped_frames_carry_the_remainder", 2.0, 1.0f, 3, 50},
                      StepCase{"double_speed", 1.0 / 60.0, 2.0f, 60, 100},
                      StepCase{"paused", 1.0 / 60.0, 0.0f, 120, 0}),
    [](const auto& c) { return std::string(c.param.name); });

class Waiter : public Behaviour {
 public:
  Waiter(Timeline& timeline, double seconds) : timeline_(&timeline), seconds_(seconds) {}
  int frameTicks = 0;

 protected:
  void onStart() override { startRoutine(waitThenMark()); }
  void onFrame() override { ++frameTicks; }

 private:
  Routine waitThenMark() {
    co_await waitSeconds(seconds_);
    timeline_->add("waited");
  }
  Timeline* timeline_;
  double seconds_;
};

TEST_F(FrameOrderTest, TimeScaleZeroStopsPhysicsFrameDurationsAndWaits) {
  int steps = 0;
  Waiter* waiter = nullptr;
  startScene("paused", [&](World& w) {
    SceneObject& o = w.createObject("o");
    o.add<StepCounter>(steps);
    waiter = &o.add<Waiter>(timeline, 0.5);
  });
  // Starts the behaviours, so the wait is already running when time stops; it is also the one tick
  // that makes 601 out of 600 paused frames.
  frame();
  world.setTimeScale(0);
  const double timeAtPause = world.timeSeconds();
  const int stepsAtPause = steps;
  frames(600);
  EXPECT_EQ(steps, stepsAtPause);
  EXPECT_EQ(world.frameSeconds(), 0.0);
  EXPECT_EQ(world.timeSeconds(), timeAtPause);
  EXPECT_TRUE(timeline.entries.empty());
  EXPECT_EQ(waiter->frameTicks, 601) << "frame ticks go on while paused";

  world.setTimeScale(1);
  // The paused frames took nothing off the wait, so it ends only now, within its own 0.5 s of
  // running time.
  runFor(0.5);
  EXPECT_THAT(timeline.entries, ElementsAre("waited"));
}

TEST_F(FrameOrderTest, TicksFollowTheSceneAsItChanges) {
  SceneObject* a = nullptr;
  SceneObject* b = nullptr;
  startScene("changing", [&](World& w) {
    a = &w.createObject("A");
    a->add<Recorder>(timeline, "A").recordTicks = true;
    b = &w.createObject("B");
    b->add<Recorder>(timeline, "B");
  });
  frame(0.02);
  timeline.clear();

  b->setParent(nullptr);  // already last: no change of order
  a->setParent(b);        // A now comes after B
  // A new root goes last, and its create and enable calls come at once, before the next line hides
  // B.
  world.createObject("C").add<Recorder>(timeline, "C");
  b->setActive(false);  // hides A too
  frame(0.02);
  EXPECT_THAT(timeline.entries,
              ElementsAre("create C", "enable C", "disable B", "disable A", "start C", "physics C", "frame C"));
  timeline.clear();

  // Both objects had started before they were hidden, so they hear enable but no second create or
  // start. Ticks follow the tree: B, its child A, then C.
  b->setActive(true);
  frame(0.02);
  EXPECT_THAT(timeline.entries, ElementsAre("enable B", "enable A", "physics B", "physics A", "physics C", "frame B",
                                            "frame A", "frame C"));
}


/// Runs `act` in its first frame tick, before the behaviours after it in the scene tick.
class FirstFrameActor : public Behaviour {
 public:
  explicit FirstFrameActor(std::function<void()> act) : act_(std::move(act)) {}

 protected:
  void onFrame() override {
    // The member is emptied before the call, so later frames find nothing to run, and the action
    // being run is no longer held by the behaviour.
    if (act_) std::exchange(act_, {})();
  }

 private:
  std::function<void()> act_;
};

/// A change that a frame tick makes to a later behaviour of the same tick (the shelf is a hidden
/// object), and whether that behaviour still ticks in it.
struct MidTickChange {
  const char* name;
  void (*change)(World& world, SceneObject& later, SceneObject& shelf);
  bool laterTicks;
};

class MidTickChanges : public WorldFixture, public ::testing::WithParamInterface<MidTickChange> {};

TEST_P(MidTickChanges, ALaterBehaviourTicksOnlyIfStillLive) {
  SceneObject* later = nullptr;
  SceneObject* shelf = nullptr;
  startScene("mid-tick", [&](World& w) {
    // Both pointers are still null here; they are captured by reference and filled below, before
    // the first frame uses them. Being created first puts the actor ahead of the later object in
    // the tick.
    w.createObject("actor").add<FirstFrameActor>([&w, &later, &shelf] { GetParam().change(w, *later, *shelf); });
    shelf = &w.createObject("shelf");
    shelf->setActive(false);
    later = &w.createObject("later");
    later->add<Recorder>(timeline, "later");
  });
  frame(0.02);  // the actor's first frame tick: the change
  // Start and physics entries come earlier in the frame, so only the frame entry tells whether the
  // change was seen.
  const bool ticked = std::find(timeline.entries.begin(), timeline.entries.end(), "frame later") != timeline.entries.end();
  EXPECT_EQ(ticked, GetParam().laterTicks);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, MidTickChanges,
    ::testing::Values(
        MidTickChange{"nothing", [](World&, SceneObject&, SceneObject&) {}, true},
        MidTickChange{"hidden", [](World&, SceneObject& later, SceneObject&) { later.setActive(false); }, false},
        MidTickChange{"disabled",
                      [](World&, SceneObject& later, SceneObject&) { later.require<Recorder>().setEnabled(false); }, false},
        MidTickChange{"moved_under_a_hidden_object",
                      [](World&, SceneObject& later, SceneObject& shelf) { later.setParent(&shelf); },
                      false},
        MidTickChange{"hidden_and_shown_again",
                      [](World&, SceneObject& later, SceneObject&) {
                        // What counts is the state when the object's turn comes, so a gap that has
                        // closed again costs no tick.
                        later.setActive(false);
                        later.setActive(true);
                      },
                      true},
        MidTickChange{"destroyed", [](World& w, SceneObject& later, SceneObject&) { w.destroy(later); }, false}),
    [](const ::testing::TestParamInfo<MidTickChange>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace engine::testing
