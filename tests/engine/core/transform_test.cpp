#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/world_fixture.h"

namespace engine::testing {
namespace {

void expectNear(Vec3 actual, Vec3 expected, const std::string& what) {
  EXPECT_NEAR(glm::distance(actual, expected), 0.0f, 1e-5f)
      << what << ": got (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

struct EulerCase {
  const char* name;
  Vec3 degrees;
  Vec3 input;
  Vec3 expected;
};

class EulerTest : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerTest, AppliesAboutZThenXThenY) {
  const EulerCase& c = GetParam();
  expectNear(eulerDegrees(c.degrees) * c.input, c.expected, c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Conventions, EulerTest,
    ::testing::Values(
        // A positive turn about y carries +z towards +x (clockwise seen from above).
        EulerCase{"yaw_forward", {0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
        EulerCase{"yaw_left_side", {0, 90, 0}, {-1, 0, 0}, {0, 0, 1}},
        EulerCase{"pitch_down", {90, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        EulerCase{"roll", {0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
        // z first: +x rolls up to +y, and the yaw leaves +y alone. Applied y first it would be -z.
        EulerCase{"order_z_before_y", {0, 90, 90}, {1, 0, 0}, {0, 1, 0}},
        // x before y: +z pitches down to -y, then the yaw leaves it.
        EulerCase{"order_x_before_y", {90, 90, 0}, {0, 0, 1}, {0, -1, 0}},
        EulerCase{"roll_then_pitch", {-90, 0, 180}, {0, 1, 0}, {0, 0, 1}}),
    [](const auto& c) { return std::string(c.param.name); });

class TransformTest : public WorldFixture {
 protected:
  void SetUp() override {
    startScene("s", [](World&) {});
  }
};

TEST_F(TransformTest, WorldPlacementFollowsRotatedAndScaledParents) {
  SceneObject& parent = world.createObject("parent");
  parent.transform().setPosition({10, 0, 0});
  parent.transform().setRotation(eulerDegrees(0, 90, 0));
  parent.transform().setLocalScale({2, 2, 2});
  SceneObject& child = parent.createChild("child");
  child.transform().setLocalPosition({0, 0, 1});
  expectNear(child.transform().position(), {12, 0, 0}, "child position");
  expectNear(child.transform().forward(), {1, 0, 0}, "child forward");

  child.transform().setPosition({10, 4, 0});
  expectNear(child.transform().localPosition(), {0, 2, 0}, "local from world");
  parent.transform().setPosition({0, 0, 0});
  expectNear(child.transform().position(), {0, 4, 0}, "child follows its parent");
}

TEST_F(TransformTest, TranslateInSelfSpaceFollowsTheRotationNotTheScale) {
  SceneObject& rig = world.createObject("rig");
  rig.transform().setRotation(eulerDegrees(0, 90, 0));
  rig.transform().setLocalScale({5, 5, 5});
  rig.transform().translate({1, 2, 3});
  // Own +x is world -z, own +z (the rig's left) is world +x.
  expectNear(rig.transform().position(), {3, 2, -1}, "translate self");
  rig.transform().translate({1, 0, 0}, Space::World);
  expectNear(rig.transform().position(), {4, 2, -1}, "translate world");
}

TEST_F(TransformTest, RotateAroundMovesThePositionAndTurnsTheOrientation) {
  SceneObject& virus = world.createObject("virus");
  virus.transform().setPosition({4, 1, 0});
  virus.transform().rotateAround({0, 1, 0}, {0, 1, 0}, 90);
  expectNear(virus.transform().position(), {0, 1, -4}, "orbit position");
  expectNear(virus.transform().forward(), {1, 0, 0}, "orientation turned with it");

  SceneObject& spinner = world.createObject("spinner");
  spinner.transform().setPosition({2, 0, 0});
  spinner.transform().rotateAround(spinner.transform().position(), {0, 0, -1}, 90);
  expectNear(spinner.transform().position(), {2, 0, 0}, "spin in place keeps the position");
  expectNear(spinner.transform().up(), {1, 0, 0}, "spin about -z");
}

TEST_F(TransformTest, TransformPointRoundTrips) {
  SceneObject& o = world.createObject("o");
  o.transform().setPosition({1, 2, 3});
  o.transform().setRotation(eulerDegrees(10, 20, 30));
  o.transform().setLocalScale({2, 3, 4});
  const Vec3 local{0.5f, -1, 2};
  expectNear(o.transform().inverseTransformPoint(o.transform().transformPoint(local)), local, "round trip");
}

struct MoveCase {
  Vec3 from;
  Vec3 to;
  float step;
  Vec3 expected;
};

class MoveTowardsTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveTowardsTest, NeverPassesTheTarget) {
  const MoveCase& c = GetParam();
  expectNear(moveTowards(c.from, c.to, c.step), c.expected, "moveTowards");
}

INSTANTIATE_TEST_SUITE_P(Steps, MoveTowardsTest,
                         ::testing::Values(MoveCase{{0, 0, 0}, {10, 0, 0}, 3, {3, 0, 0}},
                                           MoveCase{{0, 0, 0}, {10, 0, 0}, 30, {10, 0, 0}},
                                           MoveCase{{5, 0, 0}, {5, 0, 0}, 1, {5, 0, 0}},
                                           MoveCase{{0, 0, 0}, {-3, 4, 0}, 2.5f, {-1.5f, 2, 0}},
                                           MoveCase{{0, 0, 0}, {10, 0, 0}, 0, {0, 0, 0}}));

TEST(PositionEquality, UsesASquaredDistanceBelowOneTenBillionth) {
  EXPECT_TRUE(nearlyEqual({1, 2, 3}, {1, 2, 3}));
  EXPECT_TRUE(nearlyEqual({0, 0, 0}, {5e-6f, 0, 0}));
  EXPECT_FALSE(nearlyEqual({0, 0, 0}, {2e-5f, 0, 0}));
}

}  // namespace
}  // namespace engine::testing
