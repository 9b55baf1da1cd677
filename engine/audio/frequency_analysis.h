#pragma once

#include <span>
#include <vector>

namespace engine {

/// The average magnitude spectrum of `samples`, over Hann-windowed frames of `frameSize`
/// samples (a power of two) overlapping by half: `frameSize / 2 + 1` bins, bin i at
/// i · sampleRate / frameSize. A clip shorter than a frame is padded with silence. With
/// `maxFrames` above 0, at most that many frames are taken, spread evenly over the clip.
std::vector<float> averageSpectrum(std::span<const float> samples, std::size_t frameSize, std::size_t maxFrames = 0);

/// The magnitude-weighted mean frequency of `samples`, in Hz (0 for silence), from at most 64
/// frames of 2048 samples.
float spectralCentroidHz(std::span<const float> samples, int sampleRateHz);

}  // namespace engine
