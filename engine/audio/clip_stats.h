#pragma once

#include <span>

#include "engine/audio/sound_clip.h"

namespace engine {

/// Figures that tell whether a clip is shaped as it should be, without listening to it.
struct ClipStats {
  float durationSeconds = 0;
  float peak = 0;        ///< the largest |sample|
  float rms = 0;         ///< over the whole clip
  float loudestRms = 0;  ///< the loudest 20 ms window
  float mean = 0;        ///< the constant part (DC offset)
  float firstSample = 0;
  float lastSample = 0;
  float seamStep = 0;            ///< |first − last|: the jump when the clip loops
  float typicalStep = 0;         ///< the 99th percentile of |sample − previous| inside the clip
  float zeroCrossingHz = 0;      ///< rising zero crossings per second: a rough pitch or brightness
  float spectralCentroidHz = 0;  ///< the spectrum's centre of mass
};

/// Measures `clip`; an empty clip gives all zeros.
ClipStats measureClip(const SoundClip& clip);

/// The root mean square of `samples` (0 for none).
float rmsOf(std::span<const float> samples);

/// The rising zero crossings per second of `samples` at `sampleRateHz`: a pure tone's frequency.
float zeroCrossingHz(std::span<const float> samples, int sampleRateHz);

}  // namespace engine
