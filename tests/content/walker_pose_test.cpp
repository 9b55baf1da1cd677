// The walking staff's poses: the single-axis turns they are built on match the engine's Euler
// turns bit for bit (colliders and pictures depend on it), and the limbs they swing are those
// the person holds now, after limbs are taken away or replaced.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "content/people/people.h"
#include "content/people/single_axis_turns.h"
#include "engine/media/animator.h"
#include "tests/content/content_test_support.h"

namespace content::testing {
namespace {

using engine::Quat;
using engine::SceneObject;
using engine::Vec3;

bool sameBits(const Quat& a, const Quat& b) { return std::memcmp(&a, &b, sizeof(Quat)) == 0; }

std::vector<float> sweepOfAngles() {
  std::vector<float> degrees{0.0f, -0.0f, 1e-30f, -1e-30f, 1e-7f, 25.0f, -25.0f, 15.0f, -15.0f, 90.0f,
                             180.0f, -180.0f, 359.99f, 720.0f, -1e6f};
  for (float d = -400.0f; d <= 400.0f; d += 0.173f) degrees.push_back(d);
  // The walk's own angles: 25 and 15 degrees times a stride's swing.
  for (int frame = 0; frame < 480; ++frame) {
    const auto swing = static_cast<float>(std::sin(2 * 3.141592653589793 * frame / 60.0 / kStrideSeconds));
    for (const float scale : {25.0f, -25.0f, 15.0f, -15.0f, 180.0f}) degrees.push_back(scale * swing);
  }
  return degrees;
}

TEST(SingleAxisTurnsTest, EqualTheEulerTurnsBitForBit) {
  for (const float d : sweepOfAngles()) {
    SCOPED_TRACE(d);
    EXPECT_TRUE(sameBits(pitchDegrees(d), engine::eulerDegrees(d, 0, 0)));
    EXPECT_TRUE(sameBits(yawDegrees(d), engine::eulerDegrees(0, d, 0)));
  }
}

/// The turn of `limb` about x, in degrees.
float pitchOf(const SceneObject& limb) {
  const Quat q = limb.transform().localRotation();
  return glm::degrees(2.0f * std::atan2(q.x, q.w));
}

class WalkerPoseTest : public ContentTest {
 protected:
  SceneObject& walker = world.instantiate(flightAttendant(10.0f));
  SceneObject* skeleton = walker.child(0)->child(2);
  engine::Animator* animator = walker.get<engine::Animator>();

  SceneObject* limb(const char* name) {
    if (SceneObject* found = skeleton->findChild(name)) return found;
    SceneObject* torso = skeleton->findChild("torso");
    return torso ? torso->findChild(name) : nullptr;
  }
  /// A frame (so removals take effect), then the pose at the top of the stride: legs at ±25°.
  void strideTop() {
    world.runFrame(engine::FrameInput{.realSeconds = 1.0 / 60.0});
    ASSERT_TRUE(animator->play(kWalkState, 0, 0.25));
  }
};

TEST_F(WalkerPoseTest, SwingsTheLimbsThePersonHoldsNow) {
  ASSERT_NE(animator, nullptr);
  strideTop();
  EXPECT_NEAR(pitchOf(*limb(kLeftLeg)), 25.0f, 1e-3f);
  EXPECT_NEAR(pitchOf(*limb(kRightArm)), 15.0f, 1e-3f);

  // A leg taken away: the rest go on swinging.
  world.destroy(*limb(kLeftLeg));
  ASSERT_NO_FATAL_FAILURE(strideTop());
  ASSERT_EQ(limb(kLeftLeg), nullptr);
  EXPECT_NEAR(pitchOf(*limb(kRightLeg)), -25.0f, 1e-3f);

  // A new leg of that name swings in its place.
  SceneObject& newLeg = skeleton->createChild(kLeftLeg);
  ASSERT_NO_FATAL_FAILURE(strideTop());
  EXPECT_NEAR(pitchOf(newLeg), 25.0f, 1e-3f);

  // The torso and its arms taken away: the legs still swing.
  world.destroy(*skeleton->findChild("torso"));
  ASSERT_NO_FATAL_FAILURE(strideTop());
  ASSERT_EQ(limb(kRightArm), nullptr);
  EXPECT_NEAR(pitchOf(newLeg), 25.0f, 1e-3f);
  EXPECT_NEAR(pitchOf(*limb(kRightLeg)), -25.0f, 1e-3f);

  // Turning on the spot straightens whatever legs there are.
  ASSERT_TRUE(animator->play(kTurnState, 0, 0.5));
  EXPECT_EQ(pitchOf(newLeg), 0.0f);
}

}  // namespace
}  // namespace content::testing
