/*
 * Steps a headless world in fixed frames and checks how an Animator enters, advances, ends and
 * leaves its named states. The poses write the state's time into the object's position or its
 * label, so a test can see in the scene that a pose really ran, as well as ask the animator for
 * its state and time. Time reaches the animator only through frames(), so time scale, disabling
 * and hiding act on it as the world runs. The tests at the end build their own definitions to
 * check what is refused and what is the default.
 */
#include "engine/media/animator.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "tests/engine/media/media_test_world.h"

namespace engine::testing {
namespace {

constexpr double kFrame = 0.125;  // exact in binary, so times compare exactly

/// Idle loops over 1 s and puts x at the time; Pop runs 0.5 s once and puts y at the time;
/// Fade (layer 1) writes the label's alpha.
AnimatorDef poses() {
  return AnimatorDef{.states =
                         {
                             AnimationState{.name = "Idle",
                                            .lengthSeconds = 1,
                                            .loop = true,
                                            .pose =
                                                [](SceneObject& o, double t) {
                                                  // Idle and Pop set the whole position, so Idle
                                                  // zeroes y and Pop zeroes x, and the coordinate that
                                                  // is not zero tells which of them ran last.
                                                  o.transform().setLocalPosition({static_cast<float>(t), 0, 0});
                                                }},
                             AnimationState{.name = "Pop",
                                            .lengthSeconds = 0.5,
                                            .pose =
                                                [](SceneObject& o, double t) {
                                                  o.transform().setLocalPosition({0, static_cast<float>(t), 0});
                                                }},
                             AnimationState{.name = "Fade",
                                            .lengthSeconds = 2,
                                            .pose =
                                                [](SceneObject& o, double t) {
                                                  // The label is looked up on each call, so it may be
                                                  // added after the animator, and an object without a
                                                  // Text is left alone.
                                                  if (auto* label = o.get<Text>())
                                                    label->colour.a = 1.0f - static_cast<float>(t / 2);
                                                }},
                             AnimationState{.name = "Still", .lengthSeconds = 0},
                         },
                     .defaultState = "Idle"};
}

class AnimatorTest : public MediaWorld {
 protected:
  AnimatorTest()
      : object(world.createObject("Label")),
        animator(object.add<Animator>(poses())),
        label(object.add<Text>(TextDef{.text = "Nice!"})) {}
  float x() const { return object.transform().localPosition().x; }
  float y() const { return object.transform().localPosition().y; }

  // Members are initialised in this order, so the object must stay first: the animator and the
  // label are added to it.
  SceneObject& object;
  Animator& animator;
  Text& label;
};

TEST_F(AnimatorTest, EntersTheDefaultStateAndLoopsIt) {
  EXPECT_EQ(animator.currentState(), "Idle");
  EXPECT_EQ(animator.stateTimeSeconds(), 0);
  frames(3, kFrame);
  EXPECT_EQ(animator.stateTimeSeconds(), 0.375);
  EXPECT_FLOAT_EQ(x(), 0.375f) << "the pose is applied each frame";
  frames(6, kFrame);
  EXPECT_EQ(animator.stateTimeSeconds(), 0.125) << "9 frames of 1/8 s wrap a 1 s loop";
  EXPECT_EQ(animator.normalizedTime(), 0.125);
  EXPECT_FALSE(animator.finished());
}

TEST_F(AnimatorTest, PlayStartsFromTheGivenPointAndHoldsTheEndOfAOneShot) {
  // The third argument is a fraction of the state's length, not seconds: 0.5 of Pop's 0.5 s starts
  // it at 0.25 s.
  ASSERT_TRUE(animator.play("Pop", 0, 0.5));
  EXPECT_EQ(animator.currentState(), "Pop");
  EXPECT_EQ(animator.stateTimeSeconds(), 0.25);
  EXPECT_FLOAT_EQ(y(), 0.25f) << "play applies the pose at once";
  frames(1, kFrame);
  EXPECT_EQ(animator.stateTimeSeconds(), 0.375);
  // Four more frames would reach 0.875 s, but a state that does not loop is held at its length of
  // 0.5 s.
  frames(4, kFrame);
  EXPECT_EQ(animator.stateTimeSeconds(), 0.5);
  EXPECT_TRUE(animator.finished());
  EXPECT_FLOAT_EQ(y(), 0.5f);
  ASSERT_TRUE(animator.play("Pop"));
  EXPECT_EQ(animator.stateTimeSeconds(), 0) << "playing the same state again restarts it";
  EXPECT_FALSE(animator.finished());
  // A state of length 0 with no pose can still be played: its time stays at 0 and it counts as
  // finished.
  ASSERT_TRUE(animator.play("Still"));
  frames(2, kFrame);
  EXPECT_EQ(animator.stateTimeSeconds(), 0);
  EXPECT_TRUE(animator.finished());
}

TEST_F(AnimatorTest, UnknownStateOrLayerChangesNothing) {
  frames(2, kFrame);
  // Layers are valid from 0 up to but not including kLayerCount, so both -1 and kLayerCount itself
  // must be refused.
  for (const auto& [state, layer] :
       {std::pair{"Jump", 0}, std::pair{"Pop", -1}, std::pair{"Pop", Animator::kLayerCount}}) {
    EXPECT_FALSE(animator.play(state, layer)) << state << " on " << layer;
  }
  EXPECT_EQ(animator.currentState(), "Idle");
  EXPECT_EQ(animator.stateTimeSeconds(), 0.25);
  // Nothing was played on layer 7, and asking for its state gives an empty name instead of
  // failing.
  EXPECT_EQ(animator.currentState(7), "");
}

TEST_F(AnimatorTest, DisabledAnimatorIsFrozenAndResumesWhereItWas) {
  frames(2, kFrame);
  animator.setEnabled(false);
  frames(4, kFrame);
  EXPECT_EQ(animator.stateTimeSeconds(), 0.25);
  EXPECT_FLOAT_EQ(x(), 0.25f);
  animator.setEnabled(true);
  EXPECT_EQ(animator.currentState(), "Idle");
  frames(1, kFrame);
  EXPECT_EQ(animator.stateTimeSeconds(), 0.375);
}

// Hiding the object differs from disabling the animator: showing it again drops the state it was
// in and enters the default one from 0.
TEST_F(AnimatorTest, HiddenObjectRestartsTheDefaultStateWhenShown) {
  animator.play("Pop");
  frames(2, kFrame);
  object.setActive(false);
  frames(2, kFrame);
  object.setActive(true);
  EXPECT_EQ(animator.currentState(), "Idle");
  EXPECT_EQ(animator.stateTimeSeconds(), 0);

  object.setActive(false);
  animator.play("Pop", 0, 0.5);
  object.setActive(true);
  EXPECT_EQ(animator.currentState(), "Pop") << "a state played while hidden is kept";
  EXPECT_EQ(animator.stateTimeSeconds(), 0.25);
}

TEST_F(AnimatorTest, ScaledTimeDrivesItAndZeroScaleFreezesIt) {
  // Two frames of 0.125 s at half scale add 0.125 s in total.
  world.setTimeScale(0.5f);
  frames(2, kFrame);
  EXPECT_EQ(animator.stateTimeSeconds(), 0.125);
  world.setTimeScale(0);
  frames(3, kFrame);
  EXPECT_EQ(animator.stateTimeSeconds(), 0.125);
}

TEST_F(AnimatorTest, LayersRunSideBySide) {
  ASSERT_TRUE(animator.play("Fade", 1));
  frames(4, kFrame);
  EXPECT_EQ(animator.currentState(0), "Idle");
  EXPECT_EQ(animator.currentState(1), "Fade");
  EXPECT_EQ(animator.stateTimeSeconds(1), 0.5);
  // Fade is 0.5 s into its 2 s, so alpha is 1 - 0.5 / 2 = 0.75. One more frame of posing would
  // make it 0.6875, which is how the check after clear() would notice a layer still running.
  EXPECT_FLOAT_EQ(label.colour.a, 0.75f);
  EXPECT_FLOAT_EQ(x(), 0.5f);
  animator.clear(1);
  frames(1, kFrame);
  EXPECT_EQ(animator.currentState(1), "");
  EXPECT_FLOAT_EQ(label.colour.a, 0.75f) << "a cleared layer no longer poses";
}

TEST(AnimatorDefinition, RejectsBadStates) {
  // The definition is checked in the constructor, so no world or object is needed to see it
  // refused.
  const auto make = [](AnimatorDef def) { return Animator(std::move(def)); };
  EXPECT_THROW(make({.states = {{.name = "A"}, {.name = "A"}}}), std::invalid_argument);
  EXPECT_THROW(make({.states = {{.name = ""}}}), std::invalid_argument);
  EXPECT_THROW(make({.states = {{.name = "A", .lengthSeconds = -1}}}), std::invalid_argument);
  EXPECT_THROW(make({.states = {{.name = "A"}}, .defaultState = "B"}), std::invalid_argument);
}

TEST_F(MediaWorld, AnimatorWithoutADefaultNameStartsInItsFirstState) {
  Animator& animator =
      world.createObject("Blob").add<Animator>(AnimatorDef{.states = {{.name = "Wobble"}, {.name = "Burst"}}});
  EXPECT_EQ(animator.currentState(), "Wobble");
  EXPECT_TRUE(animator.hasState("Burst"));
  EXPECT_FALSE(animator.hasState("Idle"));
}

}  // namespace
}  // namespace engine::testing
