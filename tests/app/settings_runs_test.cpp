// The player's settings through the real program: changed in one run, kept in the store file,
// listed with saved progress, and heard and felt in the next run; a fresh store writes none.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "tests/app/program_run.h"

namespace app {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

using testing::ProgramRun;

// Each call is a whole run of the program with its own command line, so runs share nothing but the
// store file named in their words.
ProgramRun germflick(std::vector<std::string> words, const std::string& script = "") {
  return testing::runProgram(std::move(words), script);
}

class SettingsRunsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's folders.
    dir_ = std::filesystem::temp_directory_path() / ("gf_settings_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    store_ = (dir_ / "p.sqlite").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path dir_;
  std::string store_;
};

TEST_F(SettingsRunsTest, SettingsChangedInOneRunAreKeptListedAndAppliedInTheNext) {
  const ProgramRun first =
      germflick({"sim", "--prefs", store_},
                "wait 0.2\ntap btnSettings\nslider soundVolume 0.5\ntap btnHaptics\ntap btnCloseSettings\n");
  ASSERT_EQ(first.code, 0) << first.err;
  EXPECT_THAT(first.out, HasSubstr("\"key\":\"settingSoundVolume\",\"value\":0.5"));
  // One tap on btnHaptics turned vibration from on to off, which is stored as 0.
  EXPECT_THAT(first.out, HasSubstr("\"key\":\"settingHaptics\",\"value\":0"));
  EXPECT_THAT(first.out, Not(HasSubstr("settingMusicVolume"))) << "the music was not touched";

  // Read back by the prefs command in a run of its own, which shows that the first run's settings
  // reached the file.
  const ProgramRun listed = germflick({"prefs", "--prefs", store_, "list"});
  ASSERT_EQ(listed.code, 0) << listed.err;
  EXPECT_THAT(listed.out, HasSubstr("settingSoundVolume"));
  EXPECT_THAT(listed.out, HasSubstr("settingHaptics"));

  const ProgramRun second = germflick({"sim", "--prefs", store_}, "wait 0.2\ntap butonPlay\ntap butonBus\n");
  ASSERT_EQ(second.code, 0) << second.err;
  const std::vector<std::string> sounds = second.events("sound");
  // Two taps, two sounds: Play is accepted, and butonBus is still shut in this store, so it gives
  // the refusal's sound.
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_THAT(sounds[0], HasSubstr("\"clip\":\"soBoton\",\"volume\":0.25")) << "half of Play's 0.5";
  EXPECT_THAT(sounds[1], HasSubstr("\"clip\":\"soBotoBloqueado\",\"volume\":0.5")) << "half of the refusal's 1";
  // A refused tap normally gives a haptic event, so an empty list here comes from the stored
  // setting.
  EXPECT_TRUE(second.events("haptic").empty()) << "vibration is off";
  EXPECT_THAT(second.out, Not(HasSubstr("\"key\":\"setting"))) << "nothing rewritten";
}

TEST_F(SettingsRunsTest, AFreshStoreWritesNoSettingWhenThePanelIsOnlyOpened) {
  const ProgramRun run = germflick({"sim", "--fresh"}, "wait 0.2\ntap btnSettings\ntap btnCloseSettings\n");
  ASSERT_EQ(run.code, 0) << run.err;
  // The match minds upper and lower case: it catches keys such as settingHaptics but not the
  // widget name btnSettings.
  EXPECT_THAT(run.out, Not(HasSubstr("setting")));
  // One haptic and one sound for each of the two taps, since a fresh store has both switched on.
  EXPECT_EQ(run.events("haptic").size(), 2u);
  EXPECT_EQ(run.events("sound").size(), 2u);
}

}  // namespace
}  // namespace app
