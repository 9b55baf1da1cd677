/*
 * Checks the conversion of positions and listener rotations from the engine's left-handed space to
 * OpenAL's right-handed one. The parameterised test turns a listener about several axes and
 * compares look, up and right with the world's own directions after conversion. The last test pins
 * exact values for simple cases.
 */
#include "engine/audio/openal/openal_space.h"

#include <gtest/gtest.h>

#include <ostream>

namespace engine::testing {
namespace {

struct TurnCase {
  const char* name;
  Vec3 axis;
  float degrees;
};

void PrintTo(const TurnCase& c, std::ostream* os) {
  *os << c.name;
}

class ListenerTurn : public ::testing::TestWithParam<TurnCase> {};

// In our left-handed world a listener's right is rotation · +x; in OpenAL's right-handed space
// it is at × up. The mapping must agree, or left and right swap in the player's ears.
TEST_P(ListenerTurn, KeepsLookUpAndRightAsInTheWorld) {
  const TurnCase& c = GetParam();
  // angleAxis() needs a unit axis, and {1, 2, 3} isn't one.
  const Quat rotation = glm::angleAxis(glm::radians(c.degrees), glm::normalize(c.axis));
  const std::array<float, 6> o = openAlOrientation(rotation);
  // The first three floats are the look direction and the last three the up direction, the order
  // OpenAL takes them in.
  const Vec3 at(o[0], o[1], o[2]);
  const Vec3 up(o[3], o[4], o[5]);
  const auto near = [](Vec3 a, Vec3 b) { return glm::length(a - b) < 1e-5f; };
  EXPECT_TRUE(near(at, toOpenAlSpace(rotation * Vec3(0, 0, 1))));
  EXPECT_TRUE(near(up, toOpenAlSpace(rotation * Vec3(0, 1, 0))));
  // Unturned, (0, 0, -1) × (0, 1, 0) gives (1, 0, 0), the world's right. With depth left
  // unmirrored it would come out as -x.
  EXPECT_TRUE(near(glm::cross(at, up), toOpenAlSpace(rotation * Vec3(1, 0, 0))));
}

INSTANTIATE_TEST_SUITE_P(Turns, ListenerTurn,
                         ::testing::Values(TurnCase{"unturned", {0, 1, 0}, 0},
                                           TurnCase{"a quarter right", {0, 1, 0}, 90},
                                           TurnCase{"half round", {0, 1, 0}, 180},
                                           TurnCase{"looking down", {1, 0, 0}, 60}, TurnCase{"rolled", {0, 0, 1}, 30},
                                           TurnCase{"skewed", {1, 2, 3}, 137}));

TEST(OpenAlSpace, MirrorsDepthOnly) {
  EXPECT_EQ(toOpenAlSpace({1, 2, 3}), Vec3(1, 2, -3));
  // The quaternion's first component is w, so this is no rotation at all.
  const std::array<float, 6> unturned = openAlOrientation(Quat{1, 0, 0, 0});
  EXPECT_EQ(unturned, (std::array<float, 6>{0, 0, -1, 0, 1, 0})) << "OpenAL's default listener";
  const std::array<float, 6> right = openAlOrientation(glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0)));
  EXPECT_NEAR(right[0], 1, 1e-6f) << "a positive turn about y looks along +x in both spaces";
  EXPECT_NEAR(right[2], 0, 1e-6f);
}

}  // namespace
}  // namespace engine::testing
