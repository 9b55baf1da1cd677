/*
 * Compares the envelope and pitch formulas with levels and frequencies worked out by hand. One
 * ADSR shape serves both the table of single points in time and a millisecond sweep over its whole
 * course. The tables for decayLevel(), midiNoteHz() and glideHz() include times before the start,
 * and for the glide also after the end, where the result must hold still.
 */
#include "engine/audio/synth/envelope.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/audio/synth/pitch.h"

namespace engine::testing {
namespace {

// With a long enough hold, the attack ends at 0.1 s and the decay at 0.3 s; the release then lasts
// 0.4 s from the end of the hold.
constexpr AdsrDef kShape{.attackSeconds = 0.1f, .decaySeconds = 0.2f, .sustainLevel = 0.6f, .releaseSeconds = 0.4f};

struct AdsrCase {
  const char* name;
  float holdSeconds;
  float atSeconds;
  float level;
};

void PrintTo(const AdsrCase& c, std::ostream* os) {
  *os << c.name;
}

class AdsrShape : public ::testing::TestWithParam<AdsrCase> {};

TEST_P(AdsrShape, HasTheLevelOfItsStage) {
  const AdsrCase& c = GetParam();
  // The release starts from the level reached, not from the sustain level: held for 0.05 s the
  // attack is at 0.5, and 0.2 s later, half the release, 0.5 · 0.25 = 0.125 is left.
  EXPECT_NEAR(Adsr(kShape, c.holdSeconds).at(c.atSeconds), c.level, 1e-5f);
}

// Decay and release follow (1 − progress)²: halfway through, a quarter of the way is left.
INSTANTIATE_TEST_SUITE_P(Stages, AdsrShape,
                         ::testing::Values(AdsrCase{"before the start", 1, -0.01f, 0},
                                           AdsrCase{"at the start", 1, 0, 0}, AdsrCase{"halfway up", 1, 0.05f, 0.5f},
                                           AdsrCase{"top of the attack", 1, 0.1f, 1},
                                           AdsrCase{"halfway down the decay", 1, 0.2f, 0.6f + 0.4f * 0.25f},
                                           AdsrCase{"end of the decay", 1, 0.3f, 0.6f},
                                           AdsrCase{"sustained", 1, 0.9f, 0.6f},
                                           AdsrCase{"halfway through the release", 1, 1.2f, 0.6f * 0.25f},
                                           AdsrCase{"release over", 1, 1.4f, 0}, AdsrCase{"long after", 1, 5, 0},
                                           AdsrCase{"released during the attack", 0.05f, 0.05f + 0.2f, 0.5f * 0.25f},
                                           AdsrCase{"released at once", 0, 0.2f, 0}));

TEST(Adsr, RisesThenNeverRisesAgainAndEndsSilent) {
  const Adsr shape(kShape, 0.7f);
  EXPECT_FLOAT_EQ(shape.lengthSeconds(), 1.1f);
  float last = 0;
  bool falling = false;
  // Runs to 1.2 s, past the 1.1 s length (0.7 held plus 0.4 release), so the silence after the end
  // is checked too.
  for (int i = 0; i <= 1200; ++i) {
    const float t = static_cast<float>(i) * 0.001f;
    const float level = shape.at(t);
    ASSERT_GE(level, 0);
    ASSERT_LE(level, 1);
    // Strictly greater, so the sample at 0.1 s, the top of the attack, still counts as rising.
    if (t > 0.1f) falling = true;
    if (falling) {
      ASSERT_LE(level, last + 1e-6f) << "at " << t;
    } else {
      ASSERT_GE(level, last) << "at " << t;
    }
    last = level;
  }
  EXPECT_EQ(shape.at(shape.lengthSeconds()), 0);
}

TEST(DecayLevel, HalvesEachHalfLife) {
  struct Case {
    float seconds;
    float level;
  };
  // Three half-lives leave 0.5³ = 0.125; a time before the start gives the full level, not more.
  for (const Case& c : {Case{0, 1}, Case{0.1f, 0.5f}, Case{0.3f, 0.125f}, Case{-1, 1}}) {
    EXPECT_NEAR(decayLevel(c.seconds, 0.1f), c.level, 1e-6f) << c.seconds;
  }
}

TEST(Pitch, MidiNotesAndGlides) {
  struct NoteCase {
    float note;
    float hz;
  };
  // Twelve notes make an octave around 69 = 440 Hz, and fractions count: 69.5 is 440 · 2^(0.5 /
  // 12).
  for (const NoteCase& c :
       {NoteCase{69, 440}, NoteCase{81, 880}, NoteCase{57, 220}, NoteCase{60, 261.6256f}, NoteCase{69.5f, 452.893f}}) {
    EXPECT_NEAR(midiNoteHz(c.note), c.hz, 0.01f) << c.note;
  }
  struct GlideCase {
    float seconds;
    float hz;
  };
  // Halfway is 100 · 4^0.5 = 200, where a glide even in hertz would give 250.
  for (const GlideCase& c :
       {GlideCase{-1, 100}, GlideCase{0, 100}, GlideCase{0.5f, 200}, GlideCase{1, 400}, GlideCase{3, 400}}) {
    EXPECT_NEAR(glideHz(100, 400, c.seconds, 1), c.hz, 0.01f) << "even in octaves: at " << c.seconds;
  }
  EXPECT_FLOAT_EQ(glideHz(100, 400, 0, 0), 400) << "no time to glide: already there";
}

}  // namespace
}  // namespace engine::testing
