/*
 * Computes pitches on an exponential scale, where equal steps are equal musical intervals.
 */
#include "engine/audio/synth/pitch.h"

#include <algorithm>
#include <cmath>

namespace engine {

float midiNoteHz(float note) {
  return 440.0f * std::exp2((note - 69.0f) / 12.0f);
}

float glideHz(float fromHz, float toHz, float seconds, float durationSeconds) {
  const float progress = durationSeconds <= 0 ? 1.0f : std::clamp(seconds / durationSeconds, 0.0f, 1.0f);
  // Halfway from 200 to 800 Hz gives 200 · 4^0.5 = 400 Hz.
  return fromHz * std::pow(toHz / fromHz, progress);
}

}  // namespace engine
