#include "engine/audio/synth/oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// The band-limited step correction for a discontinuity at phase 0, for a phase `t` in 0..1
// advancing by `dt` per sample.
double polyBlep(double t, double dt) {
  if (dt <= 0) return 0;
  if (t < dt) {
    const double x = t / dt;
    return x + x - x * x - 1;
  }
  if (t > 1 - dt) {
    const double x = (t - 1) / dt;
    return x * x + x + x + 1;
  }
  return 0;
}

double wrap01(double x) {
  return x - std::floor(x);
}

// wrap01 for x in 0..2, the only range the per-sample code needs.
double wrapOnce(double x) {
  return x >= 1 ? x - 1 : x;
}

// sin(2π · phase) for a phase in 0..1, by symmetry onto a quarter wave and a 9th-order Taylor
// polynomial there (error below 4e-6, far under 16-bit resolution).
double sineOfPhase(double phase) {
  const double sign = phase < 0.5 ? 1.0 : -1.0;
  const double half = phase < 0.5 ? phase : phase - 0.5;
  const double quarter = half < 0.25 ? half : 0.5 - half;
  const double a = 2 * std::numbers::pi * quarter;
  const double a2 = a * a;
  return sign * a * (1 - a2 / 6 * (1 - a2 / 20 * (1 - a2 / 42 * (1 - a2 / 72))));
}

}  // namespace

Oscillator::Oscillator(const OscillatorDef& def, float sampleRateHz)
    : waveform_(def.waveform),
      sampleRateHz_(sampleRateHz),
      pulseWidth_(std::clamp(def.pulseWidth, 0.01f, 0.99f)),
      phase_(wrap01(def.phaseCycles)) {
  setFrequencyHz(def.frequencyHz);
}

void Oscillator::setFrequencyHz(float frequencyHz) {
  frequencyHz_ = frequencyHz;
  increment_ = std::clamp(static_cast<double>(frequencyHz) / sampleRateHz_, 0.0, 0.5);
}

float Oscillator::next() {
  const double t = phase_;
  const double dt = increment_;
  double value = 0;
  switch (waveform_) {
    case Waveform::Sine: value = sineOfPhase(t); break;
    case Waveform::Triangle: value = 4 * std::abs(wrapOnce(t + 0.75) - 0.5) - 1; break;
    case Waveform::Square:
      value = (t < pulseWidth_ ? 1.0 : -1.0) + polyBlep(t, dt) - polyBlep(wrapOnce(t + 1 - pulseWidth_), dt);
      break;
    case Waveform::Saw: {
      const double shifted = wrapOnce(t + 0.5);
      value = 2 * shifted - 1 - polyBlep(shifted, dt);
      break;
    }
  }
  phase_ = wrapOnce(t + dt);
  return static_cast<float>(value);
}

}  // namespace engine
