#pragma once

#include <cstddef>
#include <span>

namespace engine {

/// The number of samples in `seconds` at `sampleRateHz`, rounded to the nearest.
std::size_t sampleCount(double seconds, int sampleRateHz);

/// Adds `source` × `gain` into `target` from sample `offset` on; what falls past the end is dropped.
void mixInto(std::span<float> target, std::span<const float> source, std::size_t offset, float gain = 1);
/// As mixInto, but what falls past the end wraps round to the start: for loops.
void mixWrapped(std::span<float> target, std::span<const float> source, std::size_t offset, float gain = 1);

/// The largest magnitude of any sample (0 for none).
float peakOf(std::span<const float> samples);
/// Multiplies every sample by `gain`.
void scaleBy(std::span<float> samples, float gain);
/// Scales so the peak is `targetPeak`; silence stays silent.
void normalizePeak(std::span<float> samples, float targetPeak);

/// A smooth saturation: about x for small x, never past ±1.
float softClip(float x);

/// Raised-cosine fades: the first sample becomes 0 and rises to full over `fadeSamples`...
void fadeIn(std::span<float> samples, std::size_t fadeSamples);
/// ...and the last `fadeSamples` fall to exactly 0 at the last sample.
void fadeOut(std::span<float> samples, std::size_t fadeSamples);

}  // namespace engine
