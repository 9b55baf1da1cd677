/*
 * Turns notes and hits given in beats into samples mixed into one loop buffer. The constructor
 * fixes the buffer's length from the tempo, and play() and hit() turn beats into sample positions
 * through sampleAt() before mixing with wrap-around. everyBeat() and chord() only build lists to
 * pass to those two.
 */
#include "content/sounds/score.h"

#include <cmath>
#include <map>
#include <utility>

#include "engine/audio/sound_clip.h"
#include "engine/audio/synth/mix.h"
#include "engine/audio/synth/pitch.h"

namespace content {

// For example, 120 beats a minute and 8 bars of 4 give 32 beats of 0.5 s, so 16 s of samples.
// samples_ is sized from the other two members, so it must stay declared after them.
Score::Score(double beatsPerMinute, int bars, int beatsPerBar)
    : secondsPerBeat_(60.0 / beatsPerMinute),
      beats_(static_cast<double>(bars) * beatsPerBar),
      samples_(engine::sampleCount(beats_ * secondsPerBeat_, engine::kClipSampleRateHz), 0.0f) {}

std::size_t Score::sampleAt(double beat) const {
  return engine::sampleCount(beat * secondsPerBeat_, engine::kClipSampleRateHz);
}

namespace {

/// One rendering of a play() call and how many of its notes are still to sound it.
struct PendingNote {
  std::size_t notesLeft = 0;
  bool rendered = false;
  std::vector<float> samples;
};

}  // namespace

void Score::play(Instrument instrument, std::span<const Note> notes, float gain, double legato) {
  auto holdSecondsOf = [&](const Note& n) { return static_cast<float>(n.beats * legato * secondsPerBeat_); };
  std::map<std::pair<float, float>, PendingNote> pending;  // by pitch and hold seconds
  // Counting before rendering lets the loop below recognise the last use of each rendering.
  for (const Note& n : notes) ++pending[{n.pitch, holdSecondsOf(n)}].notesLeft;
  for (const Note& n : notes) {
    const float holdSeconds = holdSecondsOf(n);
    const auto found = pending.find({n.pitch, holdSeconds});
    PendingNote& note = found->second;
    if (!note.rendered) {
      note.samples = instrument(engine::midiNoteHz(n.pitch), holdSeconds);
      note.rendered = true;
    }
    engine::mixWrapped(samples_, note.samples, sampleAt(n.beat), gain * n.gain);
    // The erase destroys what `note` refers to, so it must come after the mixing.
    if (--note.notesLeft == 0) pending.erase(found);
  }
}

void Score::hit(std::span<const float> sound, std::span<const double> beats, float gain) {
  for (double beat : beats) engine::mixWrapped(samples_, sound, sampleAt(beat), gain);
}

std::vector<double> everyBeat(double first, double step, double end) {
  std::vector<double> beats;
  // The tolerance stops rounding from adding a beat at `end`; `step` must be positive or the loop
  // never finishes.
  for (double beat = first; beat < end - 1e-9; beat += step) beats.push_back(beat);
  return beats;
}

std::vector<Note> chord(double beat, double beats, float root, std::span<const float> intervals, float gain) {
  std::vector<Note> notes;
  notes.reserve(intervals.size());
  for (float interval : intervals)
    notes.push_back({.beat = beat, .beats = beats, .pitch = root + interval, .gain = gain});
  return notes;
}

}  // namespace content
