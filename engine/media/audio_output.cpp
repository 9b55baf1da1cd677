/*
 * Limits the player's levels before comparing them, so setting 1.5 over 1 notifies nobody.
 */
#include "engine/media/audio_output.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float clampLevel(float level) {
  // std::clamp would let NaN through.
  return std::isnan(level) ? 0.0f : std::clamp(level, 0.0f, 1.0f);
}

}  // namespace

void AudioOutput::setLevels(AudioLevels levels) {
  const AudioLevels clamped{.music = clampLevel(levels.music), .sounds = clampLevel(levels.sounds)};
  if (clamped == levels_) return;
  levels_ = clamped;
  levelsChanged();
}

}  // namespace engine
