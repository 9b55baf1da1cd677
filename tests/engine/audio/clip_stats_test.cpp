/*
 * Generates tones, bursts and silence with known properties and compares measureClip(),
 * spectralCentroidHz() and averageSpectrum() with values worked out by hand. tone() feeds an
 * Oscillator into a SoundClip, so each expected figure follows from the frequency, amplitude and
 * offset passed in. The later tests use the spectrum functions directly, without measureClip().
 */
#include "engine/audio/clip_stats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/frequency_analysis.h"
#include "engine/audio/synth/oscillator.h"

namespace engine::testing {
namespace {

// The oscillator takes its rate from the clip, so the pitch holds whatever the default rate is. A
// fractional sample count is cut off, not rounded.
SoundClip tone(float hz, float amplitude, double seconds, float offset = 0) {
  SoundClip clip;
  Oscillator osc({.frequencyHz = hz}, static_cast<float>(clip.sampleRateHz));
  const auto n = static_cast<std::size_t>(seconds * clip.sampleRateHz);
  for (std::size_t i = 0; i < n; ++i) clip.samples.push_back(offset + amplitude * osc.next());
  return clip;
}

TEST(ClipStats, OfAPureTone) {
  const ClipStats s = measureClip(tone(440, 0.5f, 1.0));
  EXPECT_FLOAT_EQ(s.durationSeconds, 1.0f);
  EXPECT_NEAR(s.peak, 0.5f, 1e-4f);
  // A sine's RMS is its amplitude over √2, here about 0.354.
  EXPECT_NEAR(s.rms, 0.5f / std::sqrt(2.0f), 1e-3f);
  EXPECT_NEAR(s.loudestRms, s.rms, 1e-2f);
  EXPECT_NEAR(s.mean, 0, 1e-4f);
  EXPECT_NEAR(s.zeroCrossingHz, 440, 1);
  EXPECT_NEAR(s.spectralCentroidHz, 440, 40) << "a Hann window spreads a tone over a few bins only";
  EXPECT_EQ(s.firstSample, 0.0f);
}

TEST(ClipStats, OffsetSeamAndBursts) {
  SoundClip clip = tone(100, 0.1f, 0.5, 0.25f);
  clip.samples.back() = 0.9f;
  const ClipStats s = measureClip(clip);
  EXPECT_NEAR(s.mean, 0.25f, 1e-3f);
  // The sine starts at zero, so the first sample is the bare offset 0.25 and the jump from last to
  // first is 0.65.
  EXPECT_NEAR(s.seamStep, 0.9f - 0.25f, 1e-4f);
  EXPECT_LT(s.typicalStep, 0.01f) << "one odd sample does not move the 99th percentile";

  SoundClip burst{.samples = std::vector<float>(88200, 0.0f)};
  for (std::size_t i = 20000; i < 22000; ++i) burst.samples[i] = (i % 2 == 0) ? 0.5f : -0.5f;
  const ClipStats b = measureClip(burst);
  EXPECT_NEAR(b.loudestRms, 0.5f, 0.02f) << "the loudest 20 ms holds most of the burst";
  // Over the whole clip the 2000 loud samples thin out to 0.5 · √(2000 / 88200), about 0.075.
  EXPECT_LT(b.rms, 0.1f);
}

TEST(ClipStats, CentroidSeparatesDullFromBright) {
  EXPECT_LT(measureClip(tone(200, 0.5f, 0.5)).spectralCentroidHz, 300);
  EXPECT_GT(measureClip(tone(6000, 0.5f, 0.5)).spectralCentroidHz, 5500);
}

TEST(ClipStats, EmptyClipGivesZeros) {
  const ClipStats s = measureClip(SoundClip{});
  EXPECT_EQ(s.peak, 0.0f);
  EXPECT_EQ(s.rms, 0.0f);
  EXPECT_EQ(s.durationSeconds, 0.0f);
  EXPECT_EQ(spectralCentroidHz(std::vector<float>(100, 0.0f), 44100), 0.0f);
}

TEST(Spectrum, PeaksAtTheToneBin) {
  constexpr std::size_t kFrame = 1024;
  const float binHz = 44100.0f / kFrame;
  // A tone exactly on a bin centre, about 1593.5 Hz, leaves no tie with a neighbouring bin.
  const SoundClip clip = tone(binHz * 37, 0.5f, 0.2);
  const std::vector<float> spectrum = averageSpectrum(clip.samples, kFrame);
  ASSERT_EQ(spectrum.size(), kFrame / 2 + 1);
  const auto peak = std::max_element(spectrum.begin(), spectrum.end()) - spectrum.begin();
  EXPECT_EQ(peak, 37);
  SoundClip twoHalves = tone(binHz * 10, 0.5f, 1.0);
  const SoundClip high = tone(binHz * 200, 0.5f, 1.0);
  twoHalves.samples.insert(twoHalves.samples.end(), high.samples.begin(), high.samples.end());
  // Were the four frames all taken from the start, bin 200 would hold almost nothing and the ratio
  // would be huge.
  const std::vector<float> sampled = averageSpectrum(twoHalves.samples, kFrame, 4);
  EXPECT_NEAR(sampled[10] / sampled[200], 1, 0.1) << "a few frames, spread evenly, hear both halves";
  const std::vector<float> shortOne = averageSpectrum(std::vector<float>(10, 0.5f), kFrame);
  EXPECT_EQ(shortOne.size(), kFrame / 2 + 1) << "a sound shorter than a frame is padded";
}

}  // namespace
}  // namespace engine::testing
