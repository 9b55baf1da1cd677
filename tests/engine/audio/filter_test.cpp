/*
 * Measures filters by what they do to signals rather than by their coefficients. gainAt() runs a
 * sine through a fresh Filter and divides output RMS by input RMS; the parameterised test holds
 * that gain between two bounds for each mode. The other tests cover what a steady gain can't show:
 * a moving cutoff, leftover state after reset(), and the DcBlocker's removal of a constant.
 */
#include "engine/audio/synth/filter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "engine/audio/clip_stats.h"
#include "engine/audio/synth/noise.h"
#include "engine/audio/synth/oscillator.h"

namespace engine::testing {
namespace {

constexpr int kRate = 48000;

// The steady-state gain of `def` for a sine at `hz` (the first 0.1 s left out).
float gainAt(const FilterDef& def, float hz) {
  Filter filter(def, kRate);
  Oscillator sine({.frequencyHz = hz}, kRate);
  std::vector<float> in;
  std::vector<float> out;
  for (int i = 0; i < kRate / 2; ++i) {
    const float x = sine.next();
    const float y = filter.process(x);
    // The filter starts from rest, so its first output holds a transient that would distort the
    // ratio. The 0.4 s kept holds a whole number of cycles at each frequency in the table, so the
    // phase shift of the filter doesn't affect the RMS.
    if (i >= kRate / 10) {
      in.push_back(x);
      out.push_back(y);
    }
  }
  return rmsOf(out) / rmsOf(in);
}

// The gain is a plain factor, not decibels, and both bounds are inclusive.
struct GainCase {
  const char* name;
  FilterDef def;
  float hz;
  float gainLo;
  float gainHi;
};

void PrintTo(const GainCase& c, std::ostream* os) {
  *os << c.name;
}

class FilterGain : public ::testing::TestWithParam<GainCase> {};

TEST_P(FilterGain, PassesAndStopsWhereItShould) {
  const GainCase& c = GetParam();
  const float gain = gainAt(c.def, c.hz);
  EXPECT_GE(gain, c.gainLo);
  EXPECT_LE(gain, c.gainHi);
}

// Resonance is left at its default, which must put the gain at the cutoff near 0.707, or -3 dB.
constexpr FilterDef kLow{.mode = FilterMode::LowPass, .cutoffHz = 1000};
constexpr FilterDef kHigh{.mode = FilterMode::HighPass, .cutoffHz = 1000};
constexpr FilterDef kBand{.mode = FilterMode::BandPass, .cutoffHz = 1000, .resonance = 2};

// The 0.02 limits ten times past the cutoff need a second-order slope: that leaves about 0.01, a
// single pole about 0.1. For the low-pass the resonance is also the gain at the cutoff, so 8 must
// give about 8, while the band-pass stays at 1 in its centre with a resonance of 2.
INSTANTIATE_TEST_SUITE_P(Modes, FilterGain,
                         ::testing::Values(GainCase{"low-pass passes the lows", kLow, 100, 0.97f, 1.01f},
                                           GainCase{"low-pass is -3 dB at the cutoff", kLow, 1000, 0.66f, 0.75f},
                                           GainCase{"low-pass stops the highs", kLow, 10000, 0.0f, 0.02f},
                                           GainCase{"high-pass stops the lows", kHigh, 100, 0.0f, 0.02f},
                                           GainCase{"high-pass passes the highs", kHigh, 10000, 0.97f, 1.01f},
                                           GainCase{"band-pass is whole at its centre", kBand, 1000, 0.97f, 1.03f},
                                           GainCase{"band-pass stops below", kBand, 200, 0.0f, 0.15f},
                                           GainCase{"band-pass stops above", kBand, 5000, 0.0f, 0.15f},
                                           GainCase{
                                               "resonance peaks at the cutoff",
                                               FilterDef{.mode = FilterMode::LowPass, .cutoffHz = 1000, .resonance = 8},
                                               1000, 7.5f, 8.5f}));

TEST(Filter, StaysBoundedWhileSweepingWithHighResonance) {
  Filter filter({.mode = FilterMode::LowPass, .cutoffHz = 20, .resonance = 10}, kRate);
  Noise noise(1);
  float peak = 0;
  for (int i = 0; i < kRate; ++i) {
    // Moves the cutoff before each sample, evenly in octaves from 20 Hz to nearly 20 kHz; halfway
    // it is at about 632 Hz. State carried across such changes is what could make a resonant
    // filter blow up.
    filter.setCutoffHz(20 * std::pow(1000.0f, static_cast<float>(i) / kRate));
    const float y = filter.process(noise.white());
    ASSERT_TRUE(std::isfinite(y));
    peak = std::max(peak, std::abs(y));
  }
  EXPECT_LT(peak, 20);
  filter.setCutoffHz(1e9f);
  EXPECT_TRUE(std::isfinite(filter.process(1))) << "a cutoff past Nyquist is clamped";
}

TEST(Filter, ResetForgetsThePast) {
  Filter filter({.mode = FilterMode::LowPass, .cutoffHz = 500}, kRate);
  // A long constant input charges the filter, so without the reset a zero input would still give a
  // non-zero output.
  for (int i = 0; i < 1000; ++i) filter.process(1);
  filter.reset();
  EXPECT_EQ(filter.process(0), 0.0f);
}

TEST(DcBlocker, RemovesAConstantAndKeepsTheTone) {
  DcBlocker blocker(kRate);
  Oscillator sine({.frequencyHz = 1000}, kRate);
  std::vector<float> settled;
  for (int i = 0; i < kRate; ++i) {
    const float y = blocker.process(0.5f + sine.next());
    // The blocker needs time to let go of the constant, so only the second half is measured.
    if (i >= kRate / 2) settled.push_back(y);
  }
  double mean = 0;
  for (float y : settled) mean += y;
  mean /= static_cast<double>(settled.size());
  EXPECT_NEAR(mean, 0, 0.002);
  // A unit sine alone has an RMS of about 0.707; with the constant 0.5 still in it, it would be
  // about 0.866.
  EXPECT_NEAR(rmsOf(settled), std::sqrt(0.5f), 0.01f);
}

}  // namespace
}  // namespace engine::testing
