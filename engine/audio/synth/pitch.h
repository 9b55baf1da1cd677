#pragma once

namespace engine {

/// The frequency of MIDI note `note` (69 is A4 at 440 Hz, 60 is middle C), equal temperament;
/// fractional notes bend between semitones.
float midiNoteHz(float note);

/// A pitch moving from `fromHz` to `toHz` evenly in octaves over `durationSeconds`, then holding.
float glideHz(float fromHz, float toHz, float seconds, float durationSeconds);

}  // namespace engine
