/*
 * Holds each synthesised game sound to a table of expected use, length and brightness, and checks
 * that the recipes and the sound libraries carry the same names as that table. Parameterised tests
 * take one table row each, make the clip from its recipe on first need and share it with its
 * measurements through a static map. The loops also run through a second suite that checks their
 * seam. The last tests look at the libraries as a whole.
 */
#include "content/sounds/game_clips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/clip_stats.h"
#include "engine/audio/synth/mix.h"

namespace content::testing {
namespace {

// What each clip must be: how it is used, how long it may last, and where its spectrum's centre
// of mass may lie (a low buzz is dull, a sparkle is bright).
struct Expected {
  std::string_view name;
  ClipUse use;
  float minSeconds;
  float maxSeconds;
  float minCentroidHz;
  float maxCentroidHz;
};

// The rows drive both parameterised suites and the library tests, so a recipe without a row here,
// or a row without a recipe, fails. Thirteen rows: ten one-shots and three loops.
constexpr Expected kExpected[] = {
    {"soBoton", ClipUse::OneShot, 0.05f, 0.2f, 800, 4000},         // click
    {"soBotoBloqueado", ClipUse::OneShot, 0.1f, 0.6f, 100, 700},   // refusal: a short low buzz
    {"soGiro", ClipUse::OneShot, 0.1f, 0.6f, 2000, 8000},          // skin switch
    {"soBoom", ClipUse::OneShot, 0.5f, 2.5f, 2500, 9000},          // unlock: sparkle burst
    {"soTirar", ClipUse::OneShot, 0.2f, 1.0f, 1500, 7000},         // launch whoosh
    {"soInfectado", ClipUse::OneShot, 0.1f, 0.8f, 300, 1800},      // squelchy pop
    {"soTos", ClipUse::OneShot, 0.3f, 1.0f, 500, 2500},            // cough
    {"soTikTak", ClipUse::OneShot, 0.5f, 2.5f, 1500, 6000},        // tick-tock
    {"soTresEstrllas", ClipUse::OneShot, 0.4f, 2.5f, 1200, 6000},  // bright arpeggio
    {"soMuerte", ClipUse::OneShot, 0.5f, 2.5f, 200, 1500},         // loss
    {"soLoading", ClipUse::Loop, 1.0f, 4.0f, 800, 5000},           // loading
    {"soFondo", ClipUse::Loop, 8.0f, 30.0f, 500, 5000},            // background tune
    {"soTutorial", ClipUse::Loop, 8.0f, 30.0f, 400, 5000},         // tutorial tune
};

void PrintTo(const Expected& e, std::ostream* os) {
  *os << e.name;
}

const GameClip& recipeFor(std::string_view name) {
  const auto recipe =
      std::find_if(gameClips().begin(), gameClips().end(), [name](const GameClip& c) { return c.name == name; });
  if (recipe == gameClips().end()) throw std::runtime_error("no recipe for " + std::string(name));
  return *recipe;
}

// A clip and its figures are made once per test process, when a test first needs them.
class GameClips : public ::testing::TestWithParam<Expected> {
 protected:
  struct Made {
    engine::SoundClip clip;
    engine::ClipStats stats;
  };

  // Both suites share the map, and each empties it after its last test, so the second one to run
  // makes its clips again.
  static void TearDownTestSuite() { made_.clear(); }

  const Made& made() const {
    auto found = made_.find(GetParam().name);
    if (found == made_.end()) {
      engine::SoundClip clip = recipeFor(GetParam().name).make();
      // The clip is measured before it is moved into the map. References into a std::map survive
      // later insertions, so what made() returns stays valid until the suite is torn down.
      const engine::ClipStats stats = engine::measureClip(clip);
      found = made_.emplace(GetParam().name, Made{std::move(clip), stats}).first;
    }
    return found->second;
  }
  const engine::SoundClip& clip() const { return made().clip; }
  const engine::ClipStats& stats() const { return made().stats; }

  static std::map<std::string_view, Made> made_;
};

std::map<std::string_view, GameClips::Made> GameClips::made_;

TEST_P(GameClips, IsMadeWithItsUseAndTheSameEveryTime) {
  const GameClip& recipe = recipeFor(GetParam().name);
  EXPECT_EQ(recipe.use, GetParam().use);
  EXPECT_EQ(recipe.make().samples, clip().samples) << "nothing random goes unseeded";
}

TEST_P(GameClips, IsAudibleAndWithinItsLength) {
  const engine::ClipStats& s = stats();
  EXPECT_EQ(clip().sampleRateHz, engine::kClipSampleRateHz);
  EXPECT_GE(s.durationSeconds, GetParam().minSeconds);
  EXPECT_LE(s.durationSeconds, GetParam().maxSeconds);
  EXPECT_GE(s.rms, 0.04f) << "not silent";
  EXPECT_GE(s.loudestRms, 0.15f) << "somewhere it is clearly heard";
}

TEST_P(GameClips, NeverClipsAndHasNoConstantPart) {
  const engine::ClipStats& s = stats();
  EXPECT_LE(s.peak, 0.95f) << "headroom below full scale";
  EXPECT_GE(s.peak, 0.4f) << "made loud enough to mix";
  EXPECT_LT(std::abs(s.mean), 1e-3f);
  for (float sample : clip().samples) ASSERT_TRUE(std::isfinite(sample));
}

TEST_P(GameClips, StartsAndEndsWithoutAClick) {
  const engine::SoundClip& c = clip();
  const engine::ClipStats& s = stats();
  EXPECT_LE(std::abs(s.firstSample), 0.01f);
  EXPECT_LE(std::abs(s.lastSample), 0.01f);
  if (GetParam().use == ClipUse::OneShot) {
    // The clip must last at least 0.01 seconds for this range to be valid; the shortest length in
    // the table is 0.05. With a loudest level of 0.15 the tail has to stay under 0.015.
    const std::size_t tail = engine::sampleCount(0.01, c.sampleRateHz);
    const std::span<const float> last(c.samples.end() - static_cast<std::ptrdiff_t>(tail), c.samples.end());
    EXPECT_LT(engine::rmsOf(last), 0.1f * s.loudestRms) << "the sound has died away before it is cut";
  }
}

// A type of its own lets the seam test run on the loops alone, while the access to the shared
// clips is inherited.
class GameLoops : public GameClips {};

TEST_P(GameLoops, JoinTheirEndToTheirStart) {
  const engine::ClipStats& s = stats();
  // The floor of 0.001 keeps very smooth loops from failing: with typical steps of 0.0004 a seam
  // of 0.0009 still passes.
  EXPECT_LE(s.seamStep, std::max(s.typicalStep, 1e-3f)) << "the jump from the last sample to the first is no "
                                                           "larger than the clip's own steps";
}

TEST_P(GameClips, SpectrumSitsWhereItsSoundBelongs) {
  const engine::ClipStats& s = stats();
  EXPECT_GE(s.spectralCentroidHz, GetParam().minCentroidHz);
  EXPECT_LE(s.spectralCentroidHz, GetParam().maxCentroidHz);
}

// Google Test accepts only letters, digits and underscores here and needs each suffix to be
// unique, so the clip names in the table must keep to that.
std::string clipName(const ::testing::TestParamInfo<Expected>& param) {
  return std::string(param.param.name);
}

std::vector<Expected> loops() {
  std::vector<Expected> result;
  std::copy_if(std::begin(kExpected), std::end(kExpected), std::back_inserter(result),
               [](const Expected& e) { return e.use == ClipUse::Loop; });
  return result;
}

INSTANTIATE_TEST_SUITE_P(EveryClip, GameClips, ::testing::ValuesIn(kExpected), clipName);
INSTANTIATE_TEST_SUITE_P(EveryLoop, GameLoops, ::testing::ValuesIn(loops()), clipName);

TEST(GameSoundLibrary, HoldsExactlyTheClipsOfBothScenes) {
  std::vector<std::string> expected;
  for (const Expected& e : kExpected) expected.emplace_back(e.name);
  std::sort(expected.begin(), expected.end());
  std::vector<std::string> recipes;
  for (const GameClip& c : gameClips()) recipes.emplace_back(c.name);
  std::sort(recipes.begin(), recipes.end());
  EXPECT_EQ(recipes, expected);
  const engine::SoundLibrary library = gameSoundLibrary();
  // names() is compared as it comes, so it must return the names in ascending order.
  EXPECT_EQ(library.names(), expected);
  for (const std::string& name : expected) EXPECT_FALSE(library.find(name)->samples.empty()) << name;
}

TEST(GameSoundLibrary, SplitsByUse) {
  const engine::SoundLibrary oneShots = gameSoundLibrary(ClipUse::OneShot);
  const engine::SoundLibrary loops = gameSoundLibrary(ClipUse::Loop);
  // The sizes must add up, so no clip is left out of both libraries; the loop below rules out a
  // clip in the wrong one.
  EXPECT_EQ(oneShots.size() + loops.size(), gameClips().size());
  for (const Expected& e : kExpected) {
    const engine::SoundLibrary& holder = e.use == ClipUse::Loop ? loops : oneShots;
    const engine::SoundLibrary& other = e.use == ClipUse::Loop ? oneShots : loops;
    EXPECT_NE(holder.find(e.name), nullptr) << e.name;
    EXPECT_EQ(other.find(e.name), nullptr) << e.name;
  }
}

}  // namespace
}  // namespace content::testing
