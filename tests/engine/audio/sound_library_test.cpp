/*
 * Covers storing clips by name and the two conversions a SoundClip offers, to a duration and to
 * 16-bit samples.
 */
#include "engine/audio/sound_library.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::testing {
namespace {

TEST(SoundLibrary, FindsByNameReplacesAndListsSorted) {
  SoundLibrary library;
  EXPECT_TRUE(library.empty());
  library.add("zap", SoundClip{.samples = {0.1f}});
  library.add("boop", SoundClip{.sampleRateHz = 22050, .samples = {0.2f, 0.3f}});
  library.add("zap", SoundClip{.samples = {0.5f, 0.5f, 0.5f}});
  EXPECT_EQ(library.size(), 2u);
  EXPECT_EQ(library.names(), (std::vector<std::string>{"boop", "zap"}));
  ASSERT_NE(library.find("zap"), nullptr);
  EXPECT_EQ(library.find("zap")->samples.size(), 3u) << "adding a name again replaces its clip";
  ASSERT_NE(library.find("boop"), nullptr);
  EXPECT_EQ(library.find("boop")->sampleRateHz, 22050);
  // The start of a stored name is no match; only the whole name is.
  EXPECT_EQ(library.find("bo"), nullptr);
  EXPECT_EQ(library.find(""), nullptr);
}

TEST(SoundClip, DurationAndPcm) {
  const SoundClip clip{.sampleRateHz = 4, .samples = {0, 1, -1, 0.5f, 2, -3}};
  EXPECT_FLOAT_EQ(clip.durationSeconds(), 1.5f);
  // Full scale is 32767 both ways, so -1 gives -32767, not -32768. 0.5 gives 16383.5, which rounds
  // up to 16384.
  EXPECT_EQ(toPcm16(clip), (std::vector<std::int16_t>{0, 32767, -32767, 16384, 32767, -32767}))
      << "rounded, and clamped to ±1";
  // Without a special case, zero samples at a rate of zero would give NaN.
  EXPECT_EQ(SoundClip{.sampleRateHz = 0}.durationSeconds(), 0.0f);
}

}  // namespace
}  // namespace engine::testing
