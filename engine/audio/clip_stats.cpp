/*
 * Reduces a clip to a handful of figures in the time and frequency domains. measureClip() gathers
 * them from the helpers here, from peakOf() and from the spectrum analysis, reading the samples
 * without changing them. Sums are kept in double so that long clips do not lose small terms to
 * float rounding.
 */
#include "engine/audio/clip_stats.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/frequency_analysis.h"
#include "engine/audio/synth/mix.h"

namespace engine {

float rmsOf(std::span<const float> samples) {
  if (samples.empty()) return 0;
  double sum = 0;
  for (float s : samples) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

float zeroCrossingHz(std::span<const float> samples, int sampleRateHz) {
  if (samples.size() < 2 || sampleRateHz <= 0) return 0;
  std::size_t rising = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    // Only a step from below zero to zero or above counts, so a sample of exactly 0 is not counted
    // twice: -1, 0, 1, -1, 1 has two rises, which at 10 Hz gives 2 * 10 / 5 = 4 Hz.
    if (samples[i - 1] < 0 && samples[i] >= 0) ++rising;
  }
  return static_cast<float>(static_cast<double>(rising) * sampleRateHz / static_cast<double>(samples.size()));
}

namespace {

float loudestWindowRms(std::span<const float> samples, int sampleRateHz) {
  const std::size_t window = std::max<std::size_t>(1, sampleCount(0.02, sampleRateHz));
  if (samples.size() <= window) return rmsOf(samples);
  float loudest = 0;
  for (std::size_t start = 0; start + window <= samples.size(); start += window / 2) {
    loudest = std::max(loudest, rmsOf(samples.subspan(start, window)));
  }
  return loudest;
}

float percentileStep(std::span<const float> samples, double fraction) {
  if (samples.size() < 2) return 0;
  std::vector<float> steps;
  steps.reserve(samples.size() - 1);
  for (std::size_t i = 1; i < samples.size(); ++i) steps.push_back(std::abs(samples[i] - samples[i - 1]));
  // The index is rounded down: 101 samples give 100 steps, and 0.99 * 99 = 98.01 picks index 98,
  // the second largest step.
  const auto at = steps.begin() + static_cast<std::ptrdiff_t>(fraction * static_cast<double>(steps.size() - 1));
  // Puts the value a full sort would place at this index there, without sorting the rest.
  std::nth_element(steps.begin(), at, steps.end());
  return *at;
}

}  // namespace

ClipStats measureClip(const SoundClip& clip) {
  ClipStats stats;
  const std::span<const float> s = clip.samples;
  // The mean's division and front() and back() below need at least one sample.
  if (s.empty()) return stats;
  double sum = 0;
  for (float v : s) sum += v;
  stats.durationSeconds = clip.durationSeconds();
  stats.peak = peakOf(s);
  stats.rms = rmsOf(s);
  stats.loudestRms = loudestWindowRms(s, clip.sampleRateHz);
  stats.mean = static_cast<float>(sum / static_cast<double>(s.size()));
  stats.firstSample = s.front();
  stats.lastSample = s.back();
  stats.seamStep = std::abs(s.front() - s.back());
  stats.typicalStep = percentileStep(s, 0.99);
  stats.zeroCrossingHz = zeroCrossingHz(s, clip.sampleRateHz);
  stats.spectralCentroidHz = spectralCentroidHz(s, clip.sampleRateHz);
  return stats;
}

}  // namespace engine
