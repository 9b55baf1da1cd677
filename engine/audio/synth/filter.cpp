/*
 * Filters a signal one sample at a time; each result depends on the state left by earlier ones, so
 * samples must be passed in order.
 */
#include "engine/audio/synth/filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

Filter::Filter(const FilterDef& def, float sampleRateHz)
    : mode_(def.mode), sampleRateHz_(sampleRateHz), k_(1.0f / std::max(def.resonance, 0.05f)) {
  setCutoffHz(def.cutoffHz);
}

void Filter::setCutoffHz(float cutoffHz) {
  // The upper limit keeps the tangent's argument below π/2, where it would blow up. The filter
  // state is left alone, so a sweep goes on without a break.
  const float hz = std::clamp(cutoffHz, 1.0f, 0.49f * sampleRateHz_);
  const float g = std::tan(std::numbers::pi_v<float> * hz / sampleRateHz_);
  a1_ = 1 / (1 + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

float Filter::process(float input) {
  const float v3 = input - ic2_;
  const float v1 = a1_ * ic1_ + a2_ * v3;
  const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2 * v1 - ic1_;
  ic2_ = 2 * v2 - ic2_;
  switch (mode_) {
    case FilterMode::LowPass: return v2;
    // The input is the sum of the three outputs, so the high-pass is what the other two leave.
    case FilterMode::HighPass: return input - k_ * v1 - v2;
    case FilterMode::BandPass: return k_ * v1;
  }
  return v2;
}

void Filter::reset() {
  ic1_ = 0;
  ic2_ = 0;
}

DcBlocker::DcBlocker(float sampleRateHz, float cutoffHz)
    : r_(std::exp(-2 * std::numbers::pi_v<float> * cutoffHz / sampleRateHz)) {}

float DcBlocker::process(float input) {
  lastOutput_ = input - lastInput_ + r_ * lastOutput_;
  lastInput_ = input;
  return lastOutput_;
}

}  // namespace engine
