/*
 * Computes levels as plain functions of time, with no state that moves between calls, so times may
 * be asked for in any order.
 */
#include "engine/audio/synth/envelope.h"

#include <algorithm>
#include <cmath>

namespace engine {

// releaseFrom_ comes from held(), which reads def_, so def_ must stay declared before it.
Adsr::Adsr(const AdsrDef& def, float holdSeconds)
    : def_(def), holdSeconds_(std::max(holdSeconds, 0.0f)), releaseFrom_(held(holdSeconds_)) {}

float Adsr::held(float seconds) const {
  if (seconds < def_.attackSeconds) return seconds / def_.attackSeconds;
  const float intoDecay = seconds - def_.attackSeconds;
  if (intoDecay < def_.decaySeconds) {
    // Squaring makes the fall steep first: halfway down to a sustain of 0.7, the level is 0.7 +
    // 0.3 · 0.25 = 0.775.
    const float left = 1 - intoDecay / def_.decaySeconds;
    return def_.sustainLevel + (1 - def_.sustainLevel) * left * left;
  }
  return def_.sustainLevel;
}

float Adsr::at(float seconds) const {
  if (seconds < 0) return 0;
  if (seconds < holdSeconds_) return held(seconds);
  const float intoRelease = seconds - holdSeconds_;
  if (intoRelease >= def_.releaseSeconds) return 0;
  const float left = 1 - intoRelease / def_.releaseSeconds;
  return releaseFrom_ * left * left;
}

float decayLevel(float seconds, float halfLifeSeconds) {
  return std::exp2(-std::max(seconds, 0.0f) / halfLifeSeconds);
}

}  // namespace engine
