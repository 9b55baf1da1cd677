#pragma once
// Writing a tune down: notes on a beat grid, placed into a loop buffer. Whatever rings past the
// loop's end comes back in at its start, so the loop runs on without a seam. Instruments are
// pure functions of pitch and hold, so within one play() a note met again is rendered only
// once, and its rendering is kept only until the last note that sounds it: what a tune holds
// besides its loop is the renderings still to be played again, not every note it has rendered.

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace content {

struct Note {
  double beat = 0;   ///< when it starts, in beats from the loop's start
  double beats = 1;  ///< how long it is held
  float pitch = 60;  ///< MIDI note (60 is middle C)
  float gain = 1;
};

/// A renderer of one note: frequency and hold time in, samples (with the release) out.
using Instrument = std::vector<float> (*)(float hz, float holdSeconds);

/// A loop being written at a tempo.
class Score {
 public:
  /// `bars` bars of `beatsPerBar` beats at `beatsPerMinute`; the loop's length is exactly that.
  Score(double beatsPerMinute, int bars, int beatsPerBar = 4);

  double secondsPerBeat() const { return secondsPerBeat_; }
  double beats() const { return beats_; }

  /// Plays `notes` on `instrument`, each held for `legato` of its length.
  void play(Instrument instrument, std::span<const Note> notes, float gain, double legato = 0.85);
  /// Places a ready sound at each of `beats`.
  void hit(std::span<const float> sound, std::span<const double> beats, float gain);
  /// The loop so far.
  const std::vector<float>& samples() const { return samples_; }
  std::vector<float> takeSamples() { return std::move(samples_); }

 private:
  std::size_t sampleAt(double beat) const;

  double secondsPerBeat_;
  double beats_;
  std::vector<float> samples_;
};

/// Every `step` beats from `first` up to (not including) `end`.
std::vector<double> everyBeat(double first, double step, double end);

/// The notes of a chord built on `root` (MIDI) with the given intervals, all at `beat`.
std::vector<Note> chord(double beat, double beats, float root, std::span<const float> intervals, float gain = 1);

}  // namespace content
