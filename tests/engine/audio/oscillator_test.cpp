/*
 * Listens to the oscillator through measurements: zero crossings for the pitch, averages for the
 * mean, and spectra for aliasing. run() collects consecutive samples, so calling it twice on one
 * oscillator continues the same wave. Expected values come from the standard sine, from
 * cycleMean(), and from naive waves built here as a yardstick for the aliasing.
 */
#include "engine/audio/synth/oscillator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <numeric>
#include <ostream>
#include <vector>

#include "engine/audio/clip_stats.h"
#include "engine/audio/frequency_analysis.h"

namespace engine::testing {
namespace {

constexpr int kRate = 48000;

std::vector<float> run(Oscillator& osc, int samples) {
  std::vector<float> out(static_cast<std::size_t>(samples));
  for (float& s : out) s = osc.next();
  return out;
}

struct WaveCase {
  Waveform waveform;
  float frequencyHz;
  float pulseWidth;
  const char* name;
};

void PrintTo(const WaveCase& c, std::ostream* os) {
  *os << c.name << " " << c.frequencyHz << " Hz";
}

class OscillatorWave : public ::testing::TestWithParam<WaveCase> {};

TEST_P(OscillatorWave, HasItsFrequencyRangeAndMean) {
  const WaveCase& c = GetParam();
  Oscillator osc({.waveform = c.waveform, .frequencyHz = c.frequencyHz, .pulseWidth = c.pulseWidth}, kRate);
  // One second of samples, so the number of cycles equals the frequency in hertz.
  const std::vector<float> second = run(osc, kRate);
  EXPECT_NEAR(zeroCrossingHz(second, kRate), c.frequencyHz, 1.0f) << "one rising zero crossing per cycle";
  // The margin above 1 leaves room for a slight overshoot at smoothed edges.
  for (float s : second) ASSERT_LE(std::abs(s), 1.05f);
  // A cut-off cycle would bias the mean. At 31.5 Hz this keeps 31 cycles, 47238 of 48000 samples;
  // the half cycle left over would shift the mean by about 0.01, twice the tolerance.
  const auto wholeCycles = static_cast<std::ptrdiff_t>(std::floor(c.frequencyHz) / c.frequencyHz * kRate);
  const double mean =
      std::accumulate(second.begin(), second.begin() + wholeCycles, 0.0) / static_cast<double>(wholeCycles);
  EXPECT_NEAR(mean, osc.cycleMean(), 0.005) << "over whole cycles";
}

INSTANTIATE_TEST_SUITE_P(Waves, OscillatorWave,
                         ::testing::Values(WaveCase{Waveform::Sine, 440, 0.5f, "sine"},
                                           WaveCase{Waveform::Sine, 31.5f, 0.5f, "sine"},
                                           WaveCase{Waveform::Triangle, 220, 0.5f, "triangle"},
                                           WaveCase{Waveform::Square, 1000, 0.5f, "square"},
                                           WaveCase{Waveform::Square, 300, 0.25f, "narrow square"},
                                           WaveCase{Waveform::Saw, 110, 0.5f, "saw"},
                                           WaveCase{Waveform::Saw, 3000, 0.5f, "high saw"}));

TEST(Oscillator, SineAndTriangleStartSilentAndRising) {
  for (Waveform w : {Waveform::Sine, Waveform::Triangle}) {
    Oscillator osc({.waveform = w, .frequencyHz = 100}, kRate);
    const float first = osc.next();
    const float second = osc.next();
    // Exactly zero, so a sound that begins with either wave starts without a click.
    EXPECT_EQ(first, 0.0f);
    EXPECT_GT(second, 0.0f);
  }
}

TEST(Oscillator, SineMatchesTheLibrarySine) {
  Oscillator osc({.frequencyHz = 997, .phaseCycles = 0.1f}, kRate);
  for (int i = 0; i < kRate / 10; ++i) {
    // The phase is computed afresh from the index in double precision, so any drift the oscillator
    // builds up from sample to sample shows as an error.
    const double expected = std::sin(2 * std::numbers::pi * (0.1 + 997.0 * i / kRate));
    ASSERT_NEAR(osc.next(), expected, 1e-5) << "sample " << i;
  }
}

TEST(Oscillator, FollowsFrequencyChanges) {
  Oscillator osc({.frequencyHz = 220}, kRate);
  const std::vector<float> low = run(osc, kRate / 2);
  osc.setFrequencyHz(660);
  // Continues with the same oscillator, so the new frequency must take effect on a running wave.
  const std::vector<float> high = run(osc, kRate / 2);
  EXPECT_NEAR(zeroCrossingHz(low, kRate), 220, 2);
  EXPECT_NEAR(zeroCrossingHz(high, kRate), 660, 2);
  EXPECT_FLOAT_EQ(osc.frequencyHz(), 660);
}

// The share of spectral magnitude lying away from the harmonics of `hz`: aliasing.
double offHarmonicShare(const std::vector<float>& samples, float hz) {
  constexpr std::size_t kFrame = 8192;
  const std::vector<float> spectrum = averageSpectrum(samples, kFrame);
  const double binHz = static_cast<double>(kRate) / kFrame;
  double off = 0;
  double total = 0;
  // Starts at 1 to leave out the constant part of the signal.
  for (std::size_t bin = 1; bin < spectrum.size(); ++bin) {
    const double f = static_cast<double>(bin) * binHz;
    const double nearest = std::round(f / hz) * hz;
    total += spectrum[bin];
    // Four bins, about 23 Hz, on either side of a harmonic count as part of it, because the window
    // spreads each tone over several bins. Bins close to 0 Hz round to harmonic zero and are left
    // out the same way.
    if (std::abs(f - nearest) > 4 * binHz) off += spectrum[bin];
  }
  return off / total;
}

TEST(Oscillator, SawAndSquareAliasFarLessThanNaiveWaves) {
  // The ninth harmonic, 25137 Hz, lies past Nyquist and folds back to 22863 Hz, 519 Hz from the
  // nearest harmonic, so it counts as aliasing.
  constexpr float kHz = 2793;  // not a divisor of the sample rate, so aliases fall between harmonics
  Oscillator saw({.waveform = Waveform::Saw, .frequencyHz = kHz}, kRate);
  Oscillator square({.waveform = Waveform::Square, .frequencyHz = kHz}, kRate);
  std::vector<float> naiveSaw(kRate);
  std::vector<float> naiveSquare(kRate);
  for (int i = 0; i < kRate; ++i) {
    const double phase = std::fmod(static_cast<double>(kHz) * i / kRate, 1.0);
    // The half-cycle shift makes the saw start at 0 and jump in mid-cycle.
    naiveSaw[static_cast<std::size_t>(i)] = static_cast<float>(2 * std::fmod(phase + 0.5, 1.0) - 1);
    naiveSquare[static_cast<std::size_t>(i)] = phase < 0.5 ? 1.0f : -1.0f;
  }
  const double sawShare = offHarmonicShare(run(saw, kRate), kHz);
  const double squareShare = offHarmonicShare(run(square, kRate), kHz);
  // Both shares are measured the same way, so leakage from the window weighs on each side and the
  // ratio reflects the aliasing.
  EXPECT_LT(sawShare, 0.5 * offHarmonicShare(naiveSaw, kHz));
  EXPECT_LT(squareShare, 0.5 * offHarmonicShare(naiveSquare, kHz));
}

}  // namespace
}  // namespace engine::testing
