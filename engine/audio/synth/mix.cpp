/*
 * Holds the sample-buffer arithmetic the synth code shares: lengths, mixing, levels and fades. The
 * functions work in place on the caller's spans and never resize them.
 */
#include "engine/audio/synth/mix.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

std::size_t sampleCount(double seconds, int sampleRateHz) {
  // Caught before the cast, since a negative count would not fit an unsigned size.
  if (seconds <= 0 || sampleRateHz <= 0) return 0;
  return static_cast<std::size_t>(std::llround(seconds * sampleRateHz));
}

void mixInto(std::span<float> target, std::span<const float> source, std::size_t offset, float gain) {
  // Without this the subtraction below would wrap round to a huge count.
  if (offset >= target.size()) return;
  const std::size_t n = std::min(source.size(), target.size() - offset);
  for (std::size_t i = 0; i < n; ++i) target[offset + i] += source[i] * gain;
}

void mixWrapped(std::span<float> target, std::span<const float> source, std::size_t offset, float gain) {
  if (target.empty()) return;
  // With a target of 4 samples, offset 6 starts at index 2. A source longer than the target goes
  // round again and adds onto itself.
  std::size_t at = offset % target.size();
  for (float s : source) {
    target[at] += s * gain;
    if (++at == target.size()) at = 0;
  }
}

float peakOf(std::span<const float> samples) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  return peak;
}

void scaleBy(std::span<float> samples, float gain) {
  for (float& s : samples) s *= gain;
}

void normalizePeak(std::span<float> samples, float targetPeak) {
  const float peak = peakOf(samples);
  // A peak of 0 would divide by zero.
  if (peak > 0) scaleBy(samples, targetPeak / peak);
}

float softClip(float x) {
  return std::tanh(x);
}

namespace {

// For a fade of 4 samples the factors are 0, 0.146, 0.5 and 0.854. A fade of 0 samples never gets
// here, as the callers' loops do not run.
float riseAt(std::size_t i, std::size_t fadeSamples) {
  const float t = static_cast<float>(i) / static_cast<float>(fadeSamples);
  return 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * t);
}

}  // namespace

void fadeIn(std::span<float> samples, std::size_t fadeSamples) {
  const std::size_t n = std::min(fadeSamples, samples.size());
  // Dividing by the full fade length, not n, means a fade longer than the buffer ends before
  // reaching full level.
  for (std::size_t i = 0; i < n; ++i) samples[i] *= riseAt(i, fadeSamples);
}

void fadeOut(std::span<float> samples, std::size_t fadeSamples) {
  const std::size_t n = std::min(fadeSamples, samples.size());
  const std::size_t size = samples.size();
  for (std::size_t i = 0; i < n; ++i) samples[size - 1 - i] *= riseAt(i, fadeSamples);
}

}  // namespace engine
