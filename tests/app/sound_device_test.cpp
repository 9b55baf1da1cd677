// A machine with no sound device: the game says so once, in its own words, and the sound
// libraries' own lines (OpenAL's log, ALSA's configuration errors) stay off stderr. Skipped
// where a sound device opens.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/play_sound.h"

namespace app {
namespace {

/// Standard error, as written by anyone in this process, while it lives.
class CapturedStderr {
 public:
  CapturedStderr() : path_(std::filesystem::temp_directory_path() / ("gf_stderr_" + std::to_string(getpid()))) {
    std::fflush(stderr);
    saved_ = dup(2);
    std::FILE* file = std::fopen(path_.c_str(), "w");
    dup2(fileno(file), 2);
    std::fclose(file);
  }
  std::string stop() {
    std::fflush(stderr);
    dup2(saved_, 2);
    close(saved_);
    std::ifstream in(path_);
    std::stringstream text;
    text << in.rdbuf();
    std::filesystem::remove(path_);
    return text.str();
  }

 private:
  std::filesystem::path path_;
  int saved_ = -1;
};

TEST(SoundDeviceTest, NoDeviceIsToldOnceAndTheLibrariesKeepQuiet) {
  std::vector<std::string> told;
  CapturedStderr captured;
  bool opened = false;
  {
    PlaySound sound(PlaySound::ClipMaking::OnAThread, [&told](std::string_view line) { told.emplace_back(line); });
    opened = sound.output() != nullptr;
    sound.output();
  }
  const std::string err = captured.stop();
  if (opened) GTEST_SKIP() << "this machine has a sound device";
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], "no sound device could be opened; playing without sound");
  EXPECT_EQ(err, "") << "the libraries' own lines";
}

}  // namespace
}  // namespace app
