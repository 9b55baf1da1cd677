#include "content/sounds/tunes.h"

#include <array>
#include <vector>

#include "content/sounds/instruments.h"
#include "content/sounds/score.h"
#include "engine/audio/synth/mastering.h"

namespace content {
namespace {

engine::SoundClip finishedLoop(Score& score, float peak) {
  engine::SoundClip clip{.sampleRateHz = engine::kClipSampleRateHz, .samples = score.takeSamples()};
  engine::finishLoop(clip, peak);
  return clip;
}

// One chord per bar (or half bar): its voicing for the stabs or pads, and the bass root.
struct Harmony {
  double beat;
  double beats;
  std::array<float, 3> voicing;
  float bassRoot;
};

std::vector<Note> voiced(const Harmony& h, double beat, double beats, float gain) {
  std::vector<Note> notes;
  for (float pitch : h.voicing) notes.push_back({.beat = beat, .beats = beats, .pitch = pitch, .gain = gain});
  return notes;
}

}  // namespace

engine::SoundClip backgroundTune() {
  Score score(120, 8);
  // C | Am | F | G, twice, voiced so the stabs move as little as they can.
  constexpr std::array<float, 3> kC{60, 64, 67}, kAm{60, 64, 69}, kF{60, 65, 69}, kG{59, 62, 67};
  const std::array<Harmony, 8> chords{{
      {0, 4, kC, 48},
      {4, 4, kAm, 45},
      {8, 4, kF, 41},
      {12, 4, kG, 43},
      {16, 4, kC, 48},
      {20, 4, kAm, 45},
      {24, 4, kF, 41},
      {28, 4, kG, 43},
  }};

  // The bass bounces between the root and its octave on every eighth; the chords stab the off-beats.
  std::vector<Note> stabs;
  std::vector<Note> bass;
  for (const Harmony& h : chords) {
    for (int eighth = 0; eighth < 8; ++eighth) {
      const double beat = h.beat + 0.5 * eighth;
      const bool offBeat = eighth % 2 == 1;
      bass.push_back(
          {.beat = beat, .beats = 0.5, .pitch = h.bassRoot + (offBeat ? 12.0f : 0.0f), .gain = offBeat ? 0.75f : 1.0f});
      if (offBeat) {
        for (const Note& n : voiced(h, beat, 0.5, 1)) stabs.push_back(n);
      }
    }
  }

  // clang-format off
  constexpr Note kMelody[] = {
      {0, 0.5, 76}, {0.5, 0.5, 79}, {1, 1, 84}, {2, 0.5, 79}, {2.5, 0.5, 76}, {3, 1, 79},                  // C
      {4, 0.5, 81}, {4.5, 0.5, 79}, {5, 1, 76}, {6, 0.5, 72}, {6.5, 0.5, 74}, {7, 1, 76},                  // Am
      {8, 0.5, 77}, {8.5, 0.5, 81}, {9, 1, 84}, {10, 0.5, 81}, {10.5, 0.5, 77}, {11, 1, 81},               // F
      {12, 1.5, 79}, {13.5, 0.5, 77}, {14, 0.5, 76}, {14.5, 0.5, 74}, {15, 0.5, 71}, {15.5, 0.5, 74},      // G
      {16, 0.5, 76}, {16.5, 0.5, 79}, {17, 0.75, 84}, {17.75, 0.25, 86}, {18, 1, 88}, {19, 0.5, 86},
      {19.5, 0.5, 84},                                                                                     // C
      {20, 1, 81}, {21, 0.5, 84}, {21.5, 0.5, 81}, {22, 1, 79}, {23, 1, 76},                               // Am
      {24, 0.5, 77}, {24.5, 0.5, 79}, {25, 0.5, 81}, {25.5, 0.5, 84}, {26, 1, 86}, {27, 0.5, 84},
      {27.5, 0.5, 81},                                                                                     // F
      {28, 1, 83}, {29, 0.5, 81}, {29.5, 0.5, 83}, {30, 1.25, 79},  // G, and a breath before the loop comes round
  };
  // clang-format on

  score.play(leadPluck, kMelody, 0.32f);
  score.play(stabPluck, stabs, 0.09f, 0.6);
  score.play(bassPluck, bass, 0.3f, 0.7);
  score.hit(kickDrum(), everyBeat(0, 2, score.beats()), 0.4f);
  score.hit(snareDrum(7), everyBeat(1, 2, score.beats()), 0.3f);
  score.hit(hiHat(9), everyBeat(0.5, 1, score.beats()), 0.14f);
  score.hit(hiHat(10), everyBeat(0, 1, score.beats()), 0.06f);
  return finishedLoop(score, 0.8f);
}

engine::SoundClip tutorialTune() {
  Score score(100, 8);
  // F | Dm | Bb | C | F | Dm | Gm C | F
  const std::array<Harmony, 9> chords{{
      {0, 4, {65, 69, 72}, 41},
      {4, 4, {65, 69, 74}, 38},
      {8, 4, {65, 70, 74}, 46},
      {12, 4, {64, 67, 72}, 48},
      {16, 4, {65, 69, 72}, 41},
      {20, 4, {65, 69, 74}, 38},
      {24, 2, {67, 70, 74}, 43},
      {26, 2, {64, 67, 72}, 48},
      {28, 4, {65, 69, 72}, 41},
  }};

  std::vector<Note> pads;
  std::vector<Note> bass;
  std::vector<Note> arpeggio;
  for (std::size_t i = 0; i < chords.size(); ++i) {
    const Harmony& h = chords[i];
    const bool last = i + 1 == chords.size();
    // The last chord lets go early, so the loop comes round from near silence.
    const double padBeats = last ? h.beats - 0.5 : h.beats + 0.3;
    for (const Note& n : voiced(h, h.beat, padBeats, 1)) pads.push_back(n);
    bass.push_back({.beat = h.beat, .beats = 1.5, .pitch = h.bassRoot});
    if (h.beats > 2) bass.push_back({.beat = h.beat + 2, .beats = 1.5, .pitch = h.bassRoot + 7});
    for (double step = 0; step < h.beats - 1e-9; step += 0.5) {
      const float pitch = h.voicing[static_cast<std::size_t>(step * 2) % 3] - 12;
      if (!(last && step >= h.beats - 0.5))
        arpeggio.push_back({.beat = h.beat + step, .beats = 0.5, .pitch = pitch, .gain = 0.8f});
    }
  }

  // clang-format off
  constexpr Note kMelody[] = {
      {0, 1, 84}, {1, 1, 81}, {2, 1, 77}, {3, 1, 81},                                // F
      {4, 1.5, 86}, {5.5, 0.5, 84}, {6, 2, 81},                                      // Dm
      {8, 1, 82}, {9, 1, 86}, {10, 1, 84}, {11, 1, 82},                              // Bb
      {12, 1, 81}, {13, 1, 79}, {14, 1, 76}, {15, 1, 79},                            // C
      {16, 0.5, 77}, {16.5, 0.5, 81}, {17, 1, 84}, {18, 1.5, 89}, {19.5, 0.5, 88},   // F
      {20, 1, 86}, {21, 1, 84}, {22, 2, 81},                                         // Dm
      {24, 1, 82}, {25, 0.5, 81}, {25.5, 0.5, 79}, {26, 1, 79}, {27, 1, 84},         // Gm C
      {28, 1.5, 81}, {29.5, 0.5, 79}, {30, 1.5, 77},                                 // F
  };
  // clang-format on

  score.play(musicBox, kMelody, 0.38f, 0.9);
  score.play(softPad, pads, 0.07f, 1.0);
  score.play(bassPluck, bass, 0.22f, 0.8);
  score.play(marimba, arpeggio, 0.12f, 0.8);
  score.hit(shaker(31), everyBeat(0.5, 1, score.beats()), 0.05f);
  return finishedLoop(score, 0.7f);
}

engine::SoundClip loadingLoop() {
  Score score(120, 1);
  // clang-format off
  constexpr Note kFigure[] = {
      {0, 0.5, 72}, {0.5, 0.5, 76}, {1, 0.5, 79}, {1.5, 0.5, 76},
      {2, 0.5, 74}, {2.5, 0.5, 77}, {3, 0.5, 81}, {3.5, 0.5, 77, 0.8f},
  };
  // clang-format on
  score.play(marimba, kFigure, 0.5f, 0.7);
  score.hit(shaker(51), everyBeat(0.25, 0.5, score.beats()), 0.08f);
  return finishedLoop(score, 0.6f);
}

}  // namespace content
