/*
 * Estimates how a clip's energy is spread over frequency. averageSpectrum() cuts the samples into
 * overlapping frames, fades and transforms each with fft(), and averages the magnitudes;
 * spectralCentroidHz() then reduces that spectrum to one frequency.
 */
#include "engine/audio/frequency_analysis.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <utility>

namespace engine {
namespace {

// In-place iterative radix-2 FFT; `data.size()` is a power of two.
void fft(std::vector<std::complex<double>>& data) {
  const std::size_t n = data.size();
  // Reorders the data by bit-reversed index, which the in-place passes below need. j counts
  // upwards with its bits mirrored: for n = 8 it runs 4, 2, 6, 1, 5, 3, 7 as i runs from 1 to 7.
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; (j & bit) != 0; bit >>= 1) j ^= bit;
    j ^= bit;
    // Swaps each pair once; without the test the second visit would undo the first.
    if (i < j) std::swap(data[i], data[j]);
  }
  // Each pass joins pairs of finished half-length transforms into one of twice the size, so the
  // short lengths must come first.
  for (std::size_t length = 2; length <= n; length <<= 1) {
    const double angle = -2 * std::numbers::pi / static_cast<double>(length);
    const std::complex<double> step(std::cos(angle), std::sin(angle));
    for (std::size_t start = 0; start < n; start += length) {
      std::complex<double> w(1, 0);
      for (std::size_t k = 0; k < length / 2; ++k) {
        const std::complex<double> even = data[start + k];
        const std::complex<double> odd = data[start + k + length / 2] * w;
        data[start + k] = even + odd;
        data[start + k + length / 2] = even - odd;
        w *= step;
      }
    }
  }
}

}  // namespace

std::vector<float> averageSpectrum(std::span<const float> samples, std::size_t frameSize, std::size_t maxFrames) {
  std::vector<double> window(frameSize);
  for (std::size_t i = 0; i < frameSize; ++i) {
    // The Hann window fades the frame's edges, so cutting the clip there smears less energy into
    // other bins.
    window[i] = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(frameSize));
  }
  std::vector<std::size_t> starts;
  // The first frame is taken even when the clip is shorter than it. With 10 samples and frames of
  // 4, the starts are 0, 2, 4 and 6.
  for (std::size_t start = 0; starts.empty() || start + frameSize <= samples.size(); start += frameSize / 2) {
    starts.push_back(start);
  }
  if (maxFrames > 0 && starts.size() > maxFrames) {
    std::vector<std::size_t> spread(maxFrames);
    // Keeps the first and last starts when there are at least two frames to take: 10 starts cut to
    // 4 use indices 0, 3, 6 and 9. The max() avoids dividing by zero for a single frame.
    for (std::size_t i = 0; i < maxFrames; ++i)
      spread[i] = starts[i * (starts.size() - 1) / std::max<std::size_t>(maxFrames - 1, 1)];
    starts = std::move(spread);
  }

  std::vector<double> sum(frameSize / 2 + 1, 0.0);
  std::vector<std::complex<double>> frame(frameSize);
  for (std::size_t start : starts) {
    for (std::size_t i = 0; i < frameSize; ++i) {
      const double s = start + i < samples.size() ? samples[start + i] : 0.0;
      frame[i] = {s * window[i], 0};
    }
    fft(frame);
    // Magnitudes are added rather than complex values, so frames with differing phases do not
    // cancel out. Bins above half the frame only mirror these, as the input is real.
    for (std::size_t bin = 0; bin < sum.size(); ++bin) sum[bin] += std::abs(frame[bin]);
  }
  std::vector<float> spectrum(sum.size());
  for (std::size_t bin = 0; bin < sum.size(); ++bin) {
    spectrum[bin] = static_cast<float>(sum[bin] / static_cast<double>(starts.size()));
  }
  return spectrum;
}

float spectralCentroidHz(std::span<const float> samples, int sampleRateHz) {
  constexpr std::size_t kFrameSize = 2048;
  constexpr std::size_t kMaxFrames = 64;
  const std::vector<float> spectrum = averageSpectrum(samples, kFrameSize, kMaxFrames);
  double weighted = 0;
  double total = 0;
  // Bin 0 is the constant part, which has no pitch and would pull the mean down. At 48000 Hz, bin
  // 64 stands for 64 * 48000 / 2048 = 1500 Hz.
  for (std::size_t bin = 1; bin < spectrum.size(); ++bin) {
    const double hz = static_cast<double>(bin) * sampleRateHz / static_cast<double>(kFrameSize);
    weighted += hz * spectrum[bin];
    total += spectrum[bin];
  }
  return total > 0 ? static_cast<float>(weighted / total) : 0.0f;
}

}  // namespace engine
