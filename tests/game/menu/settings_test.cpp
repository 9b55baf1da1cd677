// The player's settings: how the store's keys read (missing ones as defaults), and the settings
// panel, which writes only what the player changes and hands it to the world's sound and
// vibration at once.

#include "game/menu/settings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "engine/media/audio_output.h"
#include "engine/media/haptics.h"
#include "engine/prefs/memory_pref_store.h"
#include "engine/ui/slider.h"
#include "game/menu/SettingsPanel.h"
#include "game/state/pref_keys.h"
#include "tests/game/menu/menu_fixture.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;

// An empty optional leaves its key out of the store, while a held value keeps the type of its
// literal: 0 is stored as an int and 0.0f as a float. The last two vibration cases depend on that
// difference.
struct StoredCase {
  const char* name;
  std::optional<engine::PrefValue> music, sound, haptics;  ///< unwritten when empty
  Settings read;
};

TEST(SettingsReadTest, StoredKeysReadAsSettingsAndMissingOrBadOnesAsDefaults) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const StoredCase cases[] = {
      {"a fresh store", {}, {}, {}, {.musicVolume = 1, .soundVolume = 1, .haptics = true}},
      {"floats as stored", 0.25f, 0.75f, 0, {.musicVolume = 0.25f, .soundVolume = 0.75f, .haptics = false}},
      {"ints read as numbers", 0, 1, 1, {.musicVolume = 0, .soundVolume = 1, .haptics = true}},
      {"out of range is clamped", 1.5f, -2.0f, {}, {.musicVolume = 1, .soundVolume = 0, .haptics = true}},
      {"NaN is missing", nan, {}, {}, {.musicVolume = 1, .soundVolume = 1, .haptics = true}},
      {"vibration is off only at 0", {}, {}, 2, {.musicVolume = 1, .soundVolume = 1, .haptics = true}},
      {"a float 0 is not an int 0", {}, {}, 0.0f, {.musicVolume = 1, .soundVolume = 1, .haptics = true}},
  };
  for (const StoredCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::MemoryPrefStore prefs;
    // The test is for presence, not for value, so a stored 0 is written too. With music 0 the key
    // exists and must read as volume 0, not as the default 1.
    if (c.music) prefs.set(keys::kSettingMusicVolume, *c.music);
    if (c.sound) prefs.set(keys::kSettingSoundVolume, *c.sound);
    if (c.haptics) prefs.set(keys::kSettingHaptics, *c.haptics);
    const Settings s = readSettings(prefs);
    EXPECT_FLOAT_EQ(s.musicVolume, c.read.musicVolume);
    EXPECT_FLOAT_EQ(s.soundVolume, c.read.soundVolume);
    EXPECT_EQ(s.haptics, c.read.haptics);
  }
}

TEST(SettingsReadTest, TheSettingsAreSavedProgressUnderKeysOfTheirOwn) {
  for (std::string_view key : {keys::kSettingMusicVolume, keys::kSettingSoundVolume, keys::kSettingHaptics}) {
    EXPECT_TRUE(keys::isSavedProgress(key)) << key;
  }
  // Settings{} holds the defaults, and writing them over an empty store must add no entry. A key
  // therefore appears only once its setting differs from what a read would give.
  engine::MemoryPrefStore prefs;
  writeSettings(prefs, Settings{});
  EXPECT_TRUE(prefs.entries().empty()) << "the defaults of a fresh store are not written";
}

class SettingsPanelTest : public MenuSceneTest {
 protected:
  // The name must belong to a slider of the started scene, because the result of find is
  // dereferenced without a check.
  engine::Slider& slider(std::string_view name) { return *world.ui().find<engine::Slider>(name); }
};

TEST_F(SettingsPanelTest, OpeningAndClosingWritesNothingAndShowsTheStoredSettings) {
  // Only the sound key is stored, and before start, so the music slider has to show the default 1
  // beside the stored 0.3.
  prefs.setFloat(keys::kSettingSoundVolume, 0.3f);
  start();
  tap("btnSettings");
  EXPECT_TRUE(shown("settingsPanel"));
  EXPECT_FLOAT_EQ(slider("musicVolume").value(), 1.0f);
  EXPECT_FLOAT_EQ(slider("soundVolume").value(), 0.3f);
  EXPECT_EQ(text("btnHapticsTexto"), SettingsPanel::kHapticsOn);
  tap("btnCloseSettings");
  EXPECT_FALSE(shown("settingsPanel"));
  EXPECT_TRUE(shown("butonPlay"));
  // The button sound plays at half the sound setting: 0.3 gives 0.15 here, 0.5 gives 0.25 and the
  // default 1 gives 0.5 in the tests below. The first pair comes from opening the panel, the
  // second from closing it.
  EXPECT_THAT(timeline.entries, ElementsAre("pulse", "sound soBoton 0.15", "pulse", "sound soBoton 0.15"))
      << "press feedback at the stored sound level, no store write";
}

TEST_F(SettingsPanelTest, AChangeIsWrittenAndReachesTheSoundAndTheVibrationAtOnce) {
  start();
  tap("btnSettings");
  // Drops the feedback of the opening tap, so the exact list below holds nothing but the two
  // slider writes.
  timeline.clear();
  slider("musicVolume").setValue(0.4f);
  slider("soundVolume").setValue(0.5f);
  EXPECT_THAT(timeline.entries, ElementsAre("settingMusicVolume=0.4", "settingSoundVolume=0.5"));
  EXPECT_EQ(world.audio().levels(), (engine::AudioLevels{.music = 0.4f, .sounds = 0.5f}));

  timeline.clear();
  tap("btnHaptics");
  EXPECT_FALSE(world.haptics().on());
  EXPECT_EQ(text("btnHapticsTexto"), SettingsPanel::kHapticsOff);
  // The write comes before the feedback, so the tap that switches vibration off is already silent
  // to the hand, and its sound plays at half of 0.5.
  EXPECT_THAT(timeline.entries, ElementsAre("settingHaptics=0", "sound soBoton 0.25")) << "switched off: no pulse";
  tap("btnCloseSettings");
  tap("butonPlay");
  tap("butonBus");  // locked on a fresh store
  EXPECT_EQ(std::count(timeline.entries.begin(), timeline.entries.end(), "refusal"), 0) << "no vibration at all";

  timeline.clear();
  tap("butonInicio");
  tap("btnSettings");
  tap("btnHaptics");
  EXPECT_TRUE(world.haptics().on());
  // Guards the end() - 3 below, which needs at least three entries. The two taps before this one
  // leave entries of their own, so just the tail is compared.
  ASSERT_GE(timeline.entries.size(), 3u);
  EXPECT_THAT(std::vector<std::string>(timeline.entries.end() - 3, timeline.entries.end()),
              ElementsAre("settingHaptics=1", "pulse", "sound soBoton 0.25"))
      << "switched on, the pulse says so";
  EXPECT_EQ(prefs.getInt(keys::kSettingHaptics), 1);
}

// Both keys are written before start and the settings panel stays closed, so the levels can come
// only from the store. The sound key is missing and reads as 1.
TEST_F(SettingsPanelTest, EachVisitToTheMenuTakesTheStoredSettings) {
  prefs.setFloat(keys::kSettingMusicVolume, 0.2f);
  prefs.setInt(keys::kSettingHaptics, 0);
  start();
  EXPECT_EQ(world.audio().levels(), (engine::AudioLevels{.music = 0.2f, .sounds = 1}));
  tap("butonPlay");
  // No "pulse" comes first, since the stored 0 already keeps vibration off for the first tap. The
  // two entries after the sound are store writes made by the same tap.
  EXPECT_THAT(timeline.entries, ElementsAre("sound soBoton 0.5", "Bicho=0", "GuardarBicho=0"));
}

}  // namespace
}  // namespace game::testing
