#include "engine/audio/synth/mastering.h"

#include <cmath>
#include <numbers>
#include <numeric>

#include "engine/audio/synth/filter.h"
#include "engine/audio/synth/mix.h"

// One-shots lose their constant part in two steps: a 20 Hz high-pass takes out what a
// lopsided wave or a pitch drop leaves behind, then whatever mean is left is taken out along a
// Hann window (a bump slower than the clip itself), which keeps both ends at zero.

namespace engine {
namespace {

double meanOf(const std::vector<float>& samples) {
  if (samples.empty()) return 0;
  return std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(samples.size());
}

void removeMeanAlongWindow(std::vector<float>& samples) {
  const std::size_t n = samples.size();
  if (n < 3) return;
  const double mean = meanOf(samples);
  // A Hann window over n samples (0 at both ends) averages 1/2 · (n − 1)/n.
  const double windowMean = 0.5 * static_cast<double>(n - 1) / static_cast<double>(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double w = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n - 1));
    samples[i] -= static_cast<float>(mean * w / windowMean);
  }
}

}  // namespace

void finishOneShot(SoundClip& clip, const OneShotFinish& finish) {
  DcBlocker blocker(static_cast<float>(clip.sampleRateHz));
  for (float& s : clip.samples) s = blocker.process(s);
  fadeIn(clip.samples, sampleCount(finish.fadeInSeconds, clip.sampleRateHz));
  fadeOut(clip.samples, sampleCount(finish.fadeOutSeconds, clip.sampleRateHz));
  removeMeanAlongWindow(clip.samples);
  normalizePeak(clip.samples, finish.peak);
}

void finishLoop(SoundClip& clip, float peak) {
  const float mean = static_cast<float>(meanOf(clip.samples));
  for (float& s : clip.samples) s -= mean;
  normalizePeak(clip.samples, peak);
}

}  // namespace engine
