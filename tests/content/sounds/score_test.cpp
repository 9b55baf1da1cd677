/*
 * Checks how a score of bars and notes becomes one seamless buffer of samples: its exact length,
 * where notes land, how tails wrap round to the start, and that reusing rendered notes alters
 * nothing. Two tests play a constant-level instrument, so that a sample's value shows whether a
 * note is sounding there. Another plays the real instruments and compares the result with a plain
 * reference mix.
 */
#include "content/sounds/score.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

#include "content/sounds/instruments.h"
#include "engine/audio/sound_clip.h"
#include "engine/audio/synth/mix.h"
#include "engine/audio/synth/pitch.h"

namespace content::testing {
namespace {

// A test instrument: a constant level for the hold, whose height tells the pitch apart.
std::vector<float> block(float hz, float holdSeconds) {
  // A4 at 440 Hz gives a level of 0.44 and A5 at 880 Hz gives 0.88, so A5 at gain 0.5 also reads
  // 0.44.
  return std::vector<float>(static_cast<std::size_t>(holdSeconds * engine::kClipSampleRateHz), hz / 1000.0f);
}

TEST(Score, LastsItsBarsExactly) {
  // Eight bars of four beats at 120 beats a minute are 32 half-second beats, 16 seconds. At 100 a
  // beat lasts 0.6 seconds, which makes 19.2, and one bar of three beats at 120 lasts 1.5.
  EXPECT_EQ(Score(120, 8).samples().size(), 16u * engine::kClipSampleRateHz);
  EXPECT_EQ(Score(100, 8).samples().size(), static_cast<std::size_t>(19.2 * engine::kClipSampleRateHz));
  EXPECT_EQ(Score(120, 1, 3).samples().size(), static_cast<std::size_t>(1.5 * engine::kClipSampleRateHz));
  EXPECT_DOUBLE_EQ(Score(120, 1).secondsPerBeat(), 0.5);
}

TEST(Score, PlacesNotesOnTheirBeatAndWrapsTheirTails) {
  Score score(120, 1);
  // The bar has four beats, so the second note, one beat long from 3.5, sounds for half a beat
  // before the end and wraps its other half to the start.
  const Note notes[] = {{.beat = 1, .beats = 1, .pitch = 69}, {.beat = 3.5, .beats = 1, .pitch = 81, .gain = 0.5f}};
  score.play(block, notes, 1, 1.0);
  const std::vector<float>& s = score.samples();
  const std::size_t beat = engine::kClipSampleRateHz / 2;
  EXPECT_EQ(s[beat - 1], 0.0f);
  EXPECT_FLOAT_EQ(s[beat], 0.44f) << "A4 starts on beat 1";
  EXPECT_FLOAT_EQ(s[2 * beat - 1], 0.44f);
  EXPECT_EQ(s[2 * beat], 0.0f);
  EXPECT_FLOAT_EQ(s[s.size() - 1], 0.44f) << "A5 at half gain from beat 3.5";
  EXPECT_FLOAT_EQ(s[0], 0.44f) << "what rings past the end comes back at the start";
  EXPECT_EQ(s[beat / 2], 0.0f);
  const double total = std::accumulate(s.begin(), s.end(), 0.0);
  EXPECT_NEAR(total, 0.44 * 2 * beat, 1e-2) << "nothing is lost to the wrap";
}

TEST(Score, TheSamePitchHeldLongerSoundsLonger) {
  Score score(120, 1);
  // If renderings were kept by pitch alone, the second note would reuse the half-beat block and
  // fall silent at beat 2.5.
  const Note notes[] = {{.beat = 0, .beats = 0.5, .pitch = 69}, {.beat = 2, .beats = 1, .pitch = 69}};
  score.play(block, notes, 1, 1.0);
  const std::vector<float>& s = score.samples();
  const std::size_t beat = engine::kClipSampleRateHz / 2;
  EXPECT_FLOAT_EQ(s[beat / 2 - 1], 0.44f);
  EXPECT_EQ(s[beat / 2], 0.0f);
  EXPECT_FLOAT_EQ(s[3 * beat - 1], 0.44f) << "a note met again with another length is rendered anew";
  EXPECT_EQ(s[3 * beat], 0.0f);
}

// The loop as written without keeping any rendering: every note rendered anew and mixed in order.
std::vector<float> everyNoteRenderedAnew(const Score& empty, Instrument instrument, std::span<const Note> notes,
                                         float gain, double legato) {
  std::vector<float> loop = empty.samples();
  for (const Note& n : notes) {
    const auto holdSeconds = static_cast<float>(n.beats * legato * empty.secondsPerBeat());
    const std::size_t at = engine::sampleCount(n.beat * empty.secondsPerBeat(), engine::kClipSampleRateHz);
    engine::mixWrapped(loop, instrument(engine::midiNoteHz(n.pitch), holdSeconds), at, gain * n.gain);
  }
  return loop;
}

TEST(Score, KeepingRenderingsOnlyUntilTheirLastNoteChangesNoSample) {
  // Pitches and lengths met again early, late and across the loop's end, as the tunes do.
  const Note notes[] = {{0, 1, 65},        {0, 1, 69},    {1, 0.5, 72, 0.8f}, {2, 1, 65},  {2.5, 0.5, 72},
                        {3, 2, 69, 0.6f},  {5, 1, 65},    {6, 0.5, 72},       {7.5, 1, 65}, {7.75, 0.5, 81}};
  const struct {
    const char* name;
    Instrument instrument;
    double legato;
  } instruments[] = {{"softPad", softPad, 1.0}, {"musicBox", musicBox, 0.9}, {"marimba", marimba, 0.8}};
  for (const auto& played : instruments) {
    Score score(100, 2);
    // The reference starts from a copy of the score's samples, so it has to be built before play()
    // fills them.
    const std::vector<float> expected = everyNoteRenderedAnew(score, played.instrument, notes, 0.4f, played.legato);
    score.play(played.instrument, notes, 0.4f, played.legato);
    // The comparison is exact, so the notes must be mixed in the same order: float addition can
    // round differently in another.
    EXPECT_TRUE(score.samples() == expected) << played.name << ": the loop differs from every note rendered anew";
  }
}

TEST(Score, HitsAndHelpers) {
  Score score(120, 1);
  const std::vector<float> hit{1, 1};
  score.hit(hit, everyBeat(0, 1, score.beats()), 0.5f);
  const std::size_t beat = engine::kClipSampleRateHz / 2;
  for (std::size_t b = 0; b < 4; ++b) EXPECT_FLOAT_EQ(score.samples()[b * beat + 1], 0.5f);
  EXPECT_EQ(everyBeat(0.5, 1, 4), (std::vector<double>{0.5, 1.5, 2.5, 3.5}));
  // The end is exclusive, so a first beat equal to it gives no beats.
  EXPECT_TRUE(everyBeat(4, 1, 4).empty());
  const float minor[] = {0, 3, 7};
  const std::vector<Note> am = chord(8, 2, 57, minor, 0.7f);
  ASSERT_EQ(am.size(), 3u);
  EXPECT_EQ(am[1].pitch, 60);
  EXPECT_EQ(am[2].beat, 8);
  EXPECT_FLOAT_EQ(am[2].gain, 0.7f);
}

}  // namespace
}  // namespace content::testing
