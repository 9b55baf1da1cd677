#pragma once

#include <cstddef>
#include <vector>

#include "engine/audio/synth/mix.h"

namespace engine {

/// `seconds` of sound at `sampleRateHz`, sample i being `sampleAt(i / sampleRateHz)`; the
/// callable is called once per sample, in order, so it may keep state (oscillators, filters).
template <class SampleAt>
std::vector<float> renderSeconds(double seconds, int sampleRateHz, SampleAt&& sampleAt) {
  std::vector<float> samples(sampleCount(seconds, sampleRateHz));
  const float step = 1.0f / static_cast<float>(sampleRateHz);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = sampleAt(static_cast<float>(i) * step);
  return samples;
}

}  // namespace engine
