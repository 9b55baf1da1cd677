/*
 * Runs finishOneShot() and finishLoop() on an off-centre tone and examines the samples they leave
 * behind. Both work in place and must bring the mean to zero and the peak to the requested level.
 * They differ at the ends: a one-shot fades to silence, while a loop must keep its seam as it was.
 */
#include "engine/audio/synth/mastering.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

#include "engine/audio/synth/oscillator.h"

namespace engine::testing {
namespace {

double meanOf(const std::vector<float>& s) {
  // The 0.0 makes the sum a double, which the 1e-6 tolerances need. An empty vector would divide
  // by zero.
  return std::accumulate(s.begin(), s.end(), 0.0) / static_cast<double>(s.size());
}

// A lopsided sound: a decaying tone riding on a constant, starting and ending loud.
SoundClip lopsided(double seconds) {
  SoundClip clip;
  Oscillator tone({.frequencyHz = 300}, static_cast<float>(clip.sampleRateHz));
  const auto n = static_cast<std::size_t>(seconds * clip.sampleRateHz);
  for (std::size_t i = 0; i < n; ++i) clip.samples.push_back(0.4f + 0.5f * tone.next());
  return clip;
}

TEST(FinishOneShot, LeavesNoConstantNoEdgesAndTheAskedPeak) {
  // In the shortest clip the two fades take 11 of 30 ms, so they weigh heavily on the mean.
  for (double seconds : {0.03, 0.2, 1.5}) {
    SoundClip clip = lopsided(seconds);
    finishOneShot(clip, {.peak = 0.8f, .fadeInSeconds = 0.001f, .fadeOutSeconds = 0.01f});
    EXPECT_NEAR(meanOf(clip.samples), 0, 1e-6) << seconds << " s";
    EXPECT_NEAR(clip.samples.front(), 0, 1e-6);
    EXPECT_NEAR(clip.samples.back(), 0, 1e-6);
    float peak = 0;
    for (float s : clip.samples) peak = std::max(peak, std::abs(s));
    EXPECT_FLOAT_EQ(peak, 0.8f);
  }
}

TEST(FinishOneShot, SilenceStaysSilent) {
  SoundClip clip{.samples = std::vector<float>(1000, 0.0f)};
  finishOneShot(clip);
  // Silence has no peak to scale from, and a division by it would show here as NaN.
  EXPECT_EQ(clip.samples, std::vector<float>(1000, 0.0f));
}

TEST(FinishLoop, RemovesTheMeanAndKeepsTheSeam) {
  SoundClip clip = lopsided(0.5);
  // Taken before the call, because finishLoop() overwrites the samples.
  const float seamBefore = clip.samples.back() - clip.samples.front();
  const float stepBefore = clip.samples[101] - clip.samples[100];
  finishLoop(clip, 0.5f);
  EXPECT_NEAR(meanOf(clip.samples), 0, 1e-6);
  float peak = 0;
  for (float s : clip.samples) peak = std::max(peak, std::abs(s));
  EXPECT_FLOAT_EQ(peak, 0.5f);
  const float scale = (clip.samples[101] - clip.samples[100]) / stepBefore;
  EXPECT_NEAR(clip.samples.back() - clip.samples.front(), seamBefore * scale, 1e-5f)
      << "only a constant and a gain: the jump at the seam scales like every other step";
}

}  // namespace
}  // namespace engine::testing
