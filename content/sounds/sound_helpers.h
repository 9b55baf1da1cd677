#pragma once
// Small helpers shared by the files that make one-shot clips.

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/audio/sound_clip.h"
#include "engine/audio/synth/mastering.h"
#include "engine/audio/synth/mix.h"

namespace content::sound {

inline constexpr float kRate = static_cast<float>(engine::kClipSampleRateHz);

/// The sample index `seconds` into a clip.
inline std::size_t at(double seconds) {
  return engine::sampleCount(seconds, engine::kClipSampleRateHz);
}

/// A linear rise over the first `seconds`, then 1.
inline float attack(float t, float seconds) {
  return t < seconds ? t / seconds : 1.0f;
}

/// `samples` with their last 15 ms faded to silence: for a freely decaying part cut to length.
inline std::vector<float> endingSoftly(std::vector<float> samples) {
  engine::fadeOut(samples, at(0.015));
  return samples;
}

/// `samples` made into a finished one-shot clip.
inline engine::SoundClip finished(std::vector<float> samples, const engine::OneShotFinish& finish) {
  engine::SoundClip clip{.sampleRateHz = engine::kClipSampleRateHz, .samples = std::move(samples)};
  engine::finishOneShot(clip, finish);
  return clip;
}

}  // namespace content::sound
