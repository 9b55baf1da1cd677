#pragma once

namespace engine {

enum class FilterMode { LowPass, HighPass, BandPass };

struct FilterDef {
  FilterMode mode = FilterMode::LowPass;
  float cutoffHz = 1000;
  float resonance = 0.7071f;  ///< Q: 0.5 soft, 0.707 flat, above 2 a ringing peak at the cutoff
};

/// A two-pole state-variable filter (trapezoidal, stays stable while the cutoff sweeps every
/// sample). The band-pass has unit gain at its centre.
class Filter {
 public:
  Filter(const FilterDef& def, float sampleRateHz);

  /// Moves the cutoff; clamped below half the sample rate.
  void setCutoffHz(float cutoffHz);
  /// Filters one sample.
  float process(float input);
  /// Forgets the past, as if silence had been playing.
  void reset();

 private:
  FilterMode mode_;
  float sampleRateHz_;
  float k_;
  float a1_ = 0, a2_ = 0, a3_ = 0;
  float ic1_ = 0, ic2_ = 0;
};

/// A one-pole high-pass that removes the constant part of a signal (and rumble below `cutoffHz`).
class DcBlocker {
 public:
  explicit DcBlocker(float sampleRateHz, float cutoffHz = 20);
  float process(float input);

 private:
  float r_;
  float lastInput_ = 0;
  float lastOutput_ = 0;
};

}  // namespace engine
