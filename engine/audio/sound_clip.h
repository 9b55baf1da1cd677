#pragma once

#include <cstdint>
#include <vector>

namespace engine {

/// The sample rate every clip of ours is made at.
inline constexpr int kClipSampleRateHz = 44100;

/// A mono sound: samples in −1..1 at `sampleRateHz`.
struct SoundClip {
  int sampleRateHz = kClipSampleRateHz;
  std::vector<float> samples{};

  float durationSeconds() const;
};

/// The clip as signed 16-bit PCM, each sample clamped to −1..1 and rounded.
std::vector<std::int16_t> toPcm16(const SoundClip& clip);

}  // namespace engine
