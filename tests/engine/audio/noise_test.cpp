/*
 * Tests the noise generator for repeatability by seed and for the spread of its values. The
 * statistical checks use fixed seeds, so they give the same result on each run.
 */
#include "engine/audio/synth/noise.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace engine::testing {
namespace {

// Advances the generator it is given, so a second call continues the sequence.
std::vector<float> draw(Noise& noise, int n) {
  std::vector<float> out(static_cast<std::size_t>(n));
  for (float& v : out) v = noise.white();
  return out;
}

TEST(Noise, RepeatsForASeedAndDiffersAcrossSeeds) {
  Noise a(42);
  Noise b(42);
  Noise c(43);
  const std::vector<float> first = draw(a, 1000);
  EXPECT_EQ(first, draw(b, 1000));
  EXPECT_NE(first, draw(c, 1000));
}

TEST(Noise, SeedZeroStillMakesNoise) {
  Noise zero(0);
  const std::vector<float> values = draw(zero, 100);
  int nonZero = 0;
  for (float v : values) nonZero += v != 0.0f ? 1 : 0;
  EXPECT_GT(nonZero, 90);
}

TEST(Noise, WhiteIsUniformInRange) {
  Noise noise(7);
  std::array<int, 10> buckets{};
  constexpr int kDraws = 100000;
  double sum = 0;
  for (int i = 0; i < kDraws; ++i) {
    const float v = noise.white();
    ASSERT_GE(v, -1.0f);
    ASSERT_LT(v, 1.0f);
    sum += v;
    // Maps the range onto ten buckets 0.2 wide: 0.3 gives 6.5, so bucket 6.
    ++buckets[static_cast<std::size_t>((v + 1) * 5)];
  }
  EXPECT_NEAR(sum / kDraws, 0, 0.01);
  for (int count : buckets) {
    // Each bucket expects 10000 draws with a standard deviation near 95, so 5% is over five
    // deviations.
    EXPECT_GT(count, kDraws / 10 * 0.95);
    EXPECT_LT(count, kDraws / 10 * 1.05);
  }
}

TEST(Noise, BetweenStaysInItsRange) {
  Noise noise(9);
  // Both start beyond the far end of the range, so the first draw replaces them.
  float lo = 10;
  float hi = -10;
  for (int i = 0; i < 10000; ++i) {
    const float v = noise.between(2, 3);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_GE(lo, 2);
  EXPECT_LT(lo, 2.01f);
  EXPECT_LT(hi, 3);
  EXPECT_GT(hi, 2.99f);
}

}  // namespace
}  // namespace engine::testing
