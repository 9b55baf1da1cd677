#pragma once

namespace engine {

enum class Waveform { Sine, Triangle, Square, Saw };

struct OscillatorDef {
  Waveform waveform = Waveform::Sine;
  float frequencyHz = 440;
  float phaseCycles = 0;   ///< where the first sample sits in the cycle, 0..1
  float pulseWidth = 0.5;  ///< Square only: the high part of the cycle, 0..1
};

/// A periodic wave in −1..1. Sine and Triangle start at 0 rising; Square and Saw are
/// band-limited (PolyBLEP) so high notes stay clean. Frequencies may change every sample.
class Oscillator {
 public:
  Oscillator(const OscillatorDef& def, float sampleRateHz);

  void setFrequencyHz(float frequencyHz);
  float frequencyHz() const { return frequencyHz_; }
  /// The current sample; advances the phase by one sample.
  float next();
  /// The wave's average over a cycle: 2 · pulseWidth − 1 for Square, 0 for the others. Subtract
  /// it from a lopsided square so an envelope on it does not thump.
  float cycleMean() const { return waveform_ == Waveform::Square ? 2 * pulseWidth_ - 1 : 0.0f; }

 private:
  Waveform waveform_;
  float sampleRateHz_;
  float frequencyHz_ = 0;
  float pulseWidth_;
  double phase_;
  double increment_ = 0;
};

}  // namespace engine
