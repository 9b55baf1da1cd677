/*
 * Pins down the sample-buffer helpers on vectors small enough to work out by hand. The mixing
 * functions add to what the target already holds, so the second call in a test builds on the
 * result of the first. Silence, empty input and fades longer than the sound are included because
 * they are easy to get wrong.
 */
#include "engine/audio/synth/mix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine::testing {
namespace {

using Samples = std::vector<float>;

TEST(Mix, IntoDropsWhatFallsPastTheEnd) {
  Samples target(5, 1.0f);
  // From index 3 only two samples fit: 1 + 1 · 2 = 3 and 1 + 2 · 2 = 5; the third is dropped.
  mixInto(target, Samples{1, 2, 3}, 3, 2);
  EXPECT_EQ(target, (Samples{1, 1, 1, 3, 5}));
  mixInto(target, Samples{1, 2, 3}, 9);
  EXPECT_EQ(target, (Samples{1, 1, 1, 3, 5})) << "an offset past the end adds nothing";
}

TEST(Mix, WrappedComesBackAtTheStart) {
  Samples loop(4, 0.0f);
  mixWrapped(loop, Samples{1, 2, 3}, 2);
  EXPECT_EQ(loop, (Samples{3, 0, 1, 2}));
  // Offset 5 wraps to index 1, and the six samples land on 1, 2, 3, 0, 1, 2, so indices 1 and 2
  // gain 0.5 twice.
  mixWrapped(loop, Samples{1, 1, 1, 1, 1, 1}, 5, 0.5f);
  EXPECT_EQ(loop, (Samples{3.5f, 1, 2, 2.5f})) << "a sound longer than the loop wraps more than once; offsets wrap too";
}

TEST(Mix, PeakAndNormalize) {
  Samples s{0.1f, -0.4f, 0.2f};
  EXPECT_FLOAT_EQ(peakOf(s), 0.4f);
  // The peak is a magnitude, so -0.4 sets the gain to 2 and keeps its sign.
  normalizePeak(s, 0.8f);
  EXPECT_FLOAT_EQ(s[1], -0.8f);
  EXPECT_FLOAT_EQ(s[0], 0.2f);
  Samples silence(3, 0.0f);
  normalizePeak(silence, 1);
  EXPECT_EQ(silence, Samples(3, 0.0f));
  EXPECT_EQ(peakOf(Samples{}), 0.0f);
}

TEST(Mix, FadesReachExactSilenceAtTheEdgesOnly) {
  Samples s(100, 1.0f);
  fadeIn(s, 10);
  fadeOut(s, 20);
  EXPECT_EQ(s.front(), 0.0f);
  EXPECT_EQ(s.back(), 0.0f);
  EXPECT_NEAR(s[5], 0.5f, 1e-6f) << "raised cosine: half way at half the fade";
  for (std::size_t i = 1; i < 10; ++i) EXPECT_GT(s[i], s[i - 1]);
  for (std::size_t i = 10; i < 80; ++i) EXPECT_EQ(s[i], 1.0f);
  for (std::size_t i = 80; i < 100; ++i) EXPECT_LT(s[i], s[i - 1]);
  Samples shortOne(3, 1.0f);
  fadeOut(shortOne, 50);
  EXPECT_EQ(shortOne.back(), 0.0f) << "a fade longer than the sound still ends at silence";
}

TEST(Mix, SampleCountRoundsAndSoftClipBounds) {
  EXPECT_EQ(sampleCount(1, 44100), 44100u);
  EXPECT_EQ(sampleCount(0.5 / 44100, 44100), 1u);
  EXPECT_EQ(sampleCount(-1, 44100), 0u);
  EXPECT_NEAR(softClip(0.01f), 0.01f, 1e-5f);
  EXPECT_LT(std::abs(softClip(50)), 1.0f + 1e-6f);
  EXPECT_LT(softClip(-50), -0.99f);
}

}  // namespace
}  // namespace engine::testing
