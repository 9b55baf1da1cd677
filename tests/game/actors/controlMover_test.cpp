#include "game/actors/controlMover.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/media/animator.h"
#include "game/state/pref_keys.h"
#include "tests/support/world_fixture.h"

namespace game::testing {
namespace {

using engine::SceneObject;
using ::testing::ElementsAre;

// 1/32 s frames: at speed 30 a frame walks 0.9375 units, so 60 units take exactly 64 frames
// (2 s) and every position on the way is exact. The walking state is long enough never to
// wrap within a test, so every restart seen is a play.
constexpr double kWalkFrame = 1.0 / 32.0;

/// The walker's root carries the script; its model below carries the animator.
engine::SceneTemplate walkerTemplate() {
  return engine::SceneTemplate{
      .name = "walker", .build = [](SceneObject& root) {
        root.add<controlMover>();
        root.createChild("model").add<engine::Animator>(engine::AnimatorDef{
            .states = {{.name = "Andar", .lengthSeconds = 60, .loop = true}, {.name = "Girar", .lengthSeconds = 1.5}},
            .defaultState = "Andar"});
      }};
}

// One walker set out at (0, 0, 5), facing 45 degrees, with its far point at x 60. The timeline
// notes, by game time, arrivals at either end, animation plays and changes of facing.
class WalkerTest : public engine::testing::WorldFixture {
 protected:
  SceneObject* walker = nullptr;
  engine::Animator* animator = nullptr;

  void SetUp() override {
    startScene("Joc", [](engine::World&) {});
    walker = &place(60, {0, 0, 5});
    animator = walker->getInSubtree<engine::Animator>();
    seen_ = observed();
  }
  SceneObject& place(float farX, engine::Vec3 start) {
    prefs.setFloat(keys::kCheckPoint1, farX);
    return world.instantiate(walkerTemplate(), start, engine::eulerDegrees(0, 45, 0));
  }
  float x() const { return walker->transform().position().x; }
  int facingDegrees() const {
    const engine::Vec3 f = walker->transform().forward();
    return static_cast<int>(std::lround(std::atan2(f.x, f.z) * 180.0 / 3.14159265358979));
  }
  /// Runs frames until `seconds` of game time have passed since the start.
  void runUntil(double seconds) {
    while (world.timeSeconds() + 1e-9 < seconds) {
      frame(kWalkFrame);
      note();
    }
  }
  void runFrames(int count) {
    for (int i = 0; i < count; ++i) {
      frame(kWalkFrame);
      note();
    }
  }

 private:
  struct Seen {
    float x;
    std::string state;
    double stateSeconds;
    int facing;
  };
  Seen observed() const {
    return Seen{x(), std::string(animator->currentState()), animator->stateTimeSeconds(), facingDegrees()};
  }
  void note() {
    const Seen now = observed();
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", world.timeSeconds());
    if (now.x != seen_.x && (now.x == 0.0f || now.x == 60.0f)) {
      timeline.add(std::string(time) + " at " + std::to_string(static_cast<int>(now.x)));
    }
    if (now.state != seen_.state || now.stateSeconds < seen_.stateSeconds) {
      timeline.add(std::string(time) + " play " + now.state);
    }
    if (now.facing != seen_.facing) timeline.add(std::string(time) + " face " + std::to_string(now.facing));
    seen_ = now;
  }
  Seen seen_{};
};

TEST_F(WalkerTest, WalksTurnsAndComesBackOnTime) {
  runUntil(1.0);
  EXPECT_EQ(x(), 30.0f);
  EXPECT_EQ(facingDegrees(), 45);  // the builder's rotation until the first turn
  runUntil(9.0);
  EXPECT_THAT(timeline.entries,
              ElementsAre("2.000 at 60", "2.000 play Girar", "3.500 play Andar", "3.500 face 90", "5.500 at 0",
                          "5.500 play Girar", "7.000 play Andar", "7.000 face -90", "9.000 at 60", "9.000 play Girar"));
  EXPECT_EQ(walker->transform().position().y, 0.0f);
  EXPECT_EQ(walker->transform().position().z, 5.0f);
}

TEST_F(WalkerTest, TheAttendantPauseHoldsTheWalkerAndItsAnimation) {
  runUntil(1.0);
  prefs.setInt(keys::kPausaAzafata, 1);
  runUntil(1.5);
  EXPECT_EQ(x(), 30.0f);
  EXPECT_FALSE(animator->enabled());

  prefs.setInt(keys::kPausaAzafata, 0);
  runFrames(1);
  EXPECT_TRUE(animator->enabled());
  EXPECT_EQ(x(), 30.9375f);
  runUntil(4.0);
  EXPECT_THAT(timeline.entries, ElementsAre("2.500 at 60", "2.500 play Girar", "4.000 play Andar", "4.000 face 90"));
}

TEST_F(WalkerTest, APauseDuringATurnDoesNotLengthenIt) {
  runUntil(2.5);
  prefs.setInt(keys::kPausaAzafata, 1);
  runUntil(3.9);
  EXPECT_FALSE(animator->enabled());
  runUntil(4.0);
  EXPECT_EQ(x(), 60.0f);  // turned on time, but held
  prefs.setInt(keys::kPausaAzafata, 0);
  runUntil(6.0);
  EXPECT_THAT(timeline.entries, ElementsAre("2.000 at 60", "2.000 play Girar", "3.500 play Andar", "3.500 face 90",
                                            "6.000 at 0", "6.000 play Girar"));
}

TEST_F(WalkerTest, TimeScaleZeroHoldsWalkingAndTurning) {
  runUntil(1.0);
  world.setTimeScale(0);
  runFrames(100);
  EXPECT_EQ(x(), 30.0f);
  world.setTimeScale(1);
  runUntil(2.5);
  world.setTimeScale(0);
  runFrames(100);
  EXPECT_EQ(facingDegrees(), 45);
  world.setTimeScale(1);
  runUntil(3.5);
  EXPECT_THAT(timeline.entries, ElementsAre("2.000 at 60", "2.000 play Girar", "3.500 play Andar", "3.500 face 90"));
}

TEST_F(WalkerTest, EachWalkerTakesTheTurningPointWrittenJustBeforeItsCopy) {
  SceneObject& second = place(-30, {10, 0, 0});
  prefs.setFloat(keys::kCheckPoint1, 99);
  runUntil(2.0);
  EXPECT_EQ(x(), 60.0f);
  EXPECT_EQ(second.transform().position().x, -30.0f);
}

TEST_F(WalkerTest, ThePauseHoldsTheAnimatorTheWalkerHoldsNow) {
  const engine::AnimatorDef def{.states = {{.name = "Andar", .lengthSeconds = 60, .loop = true}, {.name = "Girar"}}};
  frame(kWalkFrame);
  // The model and its animator gone, and a new model with its own (the timeline, which reads the
  // old animator, is not noted from here on).
  world.destroy(*walker->findChild("model"));
  frame(kWalkFrame);
  auto& replaced = walker->createChild("model").add<engine::Animator>(def);
  prefs.setInt(keys::kPausaAzafata, 1);
  frame(kWalkFrame);
  EXPECT_FALSE(replaced.enabled());

  // One on the walker itself comes before any below it.
  prefs.setInt(keys::kPausaAzafata, 0);
  frame(kWalkFrame);
  EXPECT_TRUE(replaced.enabled());
  auto& own = walker->add<engine::Animator>(def);
  prefs.setInt(keys::kPausaAzafata, 1);
  frame(kWalkFrame);
  EXPECT_FALSE(own.enabled());
  EXPECT_TRUE(replaced.enabled());
}

}  // namespace
}  // namespace game::testing
