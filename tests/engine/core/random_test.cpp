/*
 * Checks the seeded integer generator through uniformInt alone: bounds are half-open, an empty
 * range uses up no draw, and equal seeds give equal sequences. Each test builds its own generators
 * with fixed seeds, so a result repeats from run to run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>

#include "engine/core/random.h"

namespace engine {
namespace {

TEST(RandomTest, UniformIntsStayInTheHalfOpenRangeAndReachBothEnds) {
  Random random(42);
  std::array<int, 14> seen{};
  for (int i = 0; i < 20000; ++i) {
    const std::int32_t v = random.uniformInt(23, 37);
    ASSERT_GE(v, 23);
    ASSERT_LT(v, 37);
    ++seen[static_cast<std::size_t>(v - 23)];
  }
  // 20000 draws over 14 values average about 1428 each, so a floor of 1000 leaves wide room for
  // chance.
  for (int count : seen) EXPECT_GT(count, 1000) << "every value of [23, 37) comes up about equally";
}

TEST(RandomTest, AnEmptyRangeGivesItsLowerBoundWithoutADraw) {
  Random a(3);
  Random b(3);
  EXPECT_EQ(a.uniformInt(5, 5), 5);
  EXPECT_EQ(a.uniformInt(5, 2), 5);
  // Only a had the two empty ranges; its next draw equals b's first only if they left its state
  // alone.
  EXPECT_EQ(a.uniformInt(0, 1000), b.uniformInt(0, 1000)) << "no draw was consumed";
}

TEST(RandomTest, TheSameSeedGivesTheSameDraws) {
  Random a(99);
  Random b(99);
  Random c(100);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const std::int32_t x = a.uniformInt(-1000, 1000);
    EXPECT_EQ(x, b.uniformInt(-1000, 1000));
    differs = differs || x != c.uniformInt(-1000, 1000);
  }
  EXPECT_TRUE(differs);
}

TEST(RandomTest, FullIntRangeDoesNotOverflow) {
  Random random(1);
  for (int i = 0; i < 1000; ++i) {
    // The width of this range, 2^32 - 1, does not fit in a signed 32-bit integer.
    const std::int32_t v = random.uniformInt(INT32_MIN, INT32_MAX);
    EXPECT_LT(v, INT32_MAX);
  }
}

}  // namespace
}  // namespace engine
