/*
 * Works out a clip's length and converts its float samples to 16-bit integers.
 */
#include "engine/audio/sound_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {

float SoundClip::durationSeconds() const {
  if (sampleRateHz <= 0) return 0;
  return static_cast<float>(static_cast<double>(samples.size()) / sampleRateHz);
}

std::vector<std::int16_t> toPcm16(const SoundClip& clip) {
  std::vector<std::int16_t> pcm;
  pcm.reserve(clip.samples.size());
  for (float s : clip.samples) {
    // Keeps the scaled value within 16 bits: 1.5 gives 32767, -1 gives -32767, and 0.5 gives
    // 16383.5, rounded to 16384.
    const float clamped = std::clamp(s, -1.0f, 1.0f);
    pcm.push_back(static_cast<std::int16_t>(std::lround(clamped * 32767.0f)));
  }
  return pcm;
}

}  // namespace engine
