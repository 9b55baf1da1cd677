#include "content/sounds/score.h"

#include <cmath>

#include "engine/audio/sound_clip.h"
#include "engine/audio/synth/mix.h"
#include "engine/audio/synth/pitch.h"

namespace content {

Score::Score(double beatsPerMinute, int bars, int beatsPerBar)
    : secondsPerBeat_(60.0 / beatsPerMinute),
      beats_(static_cast<double>(bars) * beatsPerBar),
      samples_(engine::sampleCount(beats_ * secondsPerBeat_, engine::kClipSampleRateHz), 0.0f) {}

std::size_t Score::sampleAt(double beat) const {
  return engine::sampleCount(beat * secondsPerBeat_, engine::kClipSampleRateHz);
}

const std::vector<float>& Score::rendered(Instrument instrument, float pitch, float holdSeconds) {
  const NoteKey key{instrument, pitch, holdSeconds};
  auto found = renderedNotes_.find(key);
  if (found == renderedNotes_.end()) {
    found = renderedNotes_.emplace(key, instrument(engine::midiNoteHz(pitch), holdSeconds)).first;
  }
  return found->second;
}

void Score::play(Instrument instrument, std::span<const Note> notes, float gain, double legato) {
  for (const Note& n : notes) {
    const auto holdSeconds = static_cast<float>(n.beats * legato * secondsPerBeat_);
    engine::mixWrapped(samples_, rendered(instrument, n.pitch, holdSeconds), sampleAt(n.beat), gain * n.gain);
  }
}

void Score::hit(std::span<const float> sound, std::span<const double> beats, float gain) {
  for (double beat : beats) engine::mixWrapped(samples_, sound, sampleAt(beat), gain);
}

std::vector<double> everyBeat(double first, double step, double end) {
  std::vector<double> beats;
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
