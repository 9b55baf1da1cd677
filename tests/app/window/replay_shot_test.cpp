// `germflick replay FILE --shot` draws the record's run at the moment asked: the picture `shot`
// draws of the same script and options stopped there, and not the one of the record's end.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "xwd_image.h"

namespace app {
namespace {

namespace fs = std::filesystem;

class ReplayShotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("gf-replay-shot-" + std::to_string(getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  /// Runs the command line and reads the picture it wrote to `picture`.
  engine::PixelImage picture(std::vector<std::string> words, const std::string& picture) {
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(runCommandLine(words, in, out, err), 0) << err.str();
    std::optional<engine::PixelImage> image = testing::readPng(dir / picture);
    if (!image) {
      ADD_FAILURE() << "no picture written by " << words[0];
      return {};
    }
    return *image;
  }

  fs::path dir;
};

TEST_F(ReplayShotTest, ThePictureAtAMomentIsTheShotOfTheRunStoppedThere) {
  // A finger held on the screen, pulled up over a few frames: at 0.25 s the throw's power shows,
  // at the end the virus is in flight.
  std::ofstream(dir / "record.txt") << "# germflick record 1\n"
                                       "# sim: --scene Joc --seed 3 --size 270x480 --fresh\n"
                                       "# sim: --set Tutorial=int:1 --map 1 --level 1\n"
                                       "frames 16667 16667 16667 16667 16667 16667 16667 16667\n"
                                       "finger down 0 135 240\n"
                                       "frames 16667\n"
                                       "finger move 0 135 300\n"
                                       "frames 33333\n"
                                       "finger move 0 135 380\n"
                                       "frames 16667 16667 16667 16667 16667 16667\n"
                                       "finger up 0 135 400\n"
                                       "frames 16667 16667 16667 16667 16667 16667 16667 16667 16667 16667\n";
  const std::string record = (dir / "record.txt").string();
  const engine::PixelImage atMoment =
      picture({"replay", record, "--shot", (dir / "at.png").string(), "--at", "0.25"}, "at.png");
  const engine::PixelImage shot = picture({"shot",      "--script", record,    "--scene",
                                           "Joc",       "--seed",   "3",       "--size",
                                           "270x480",   "--fresh",  "--set",   "Tutorial=int:1",
                                           "--map",     "1",        "--level", "1",
                                           "--seconds", "0.25",     "--out",   (dir / "shot.png").string()},
                                          "shot.png");
  const engine::PixelImage atEnd = picture({"replay", record, "--shot", (dir / "end.png").string()}, "end.png");

  ASSERT_EQ(atMoment.width, 270);
  ASSERT_EQ(atMoment.height, 480);
  EXPECT_TRUE(atMoment.rgba == shot.rgba) << "the same run stopped at the same frame";
  EXPECT_FALSE(atMoment.rgba == atEnd.rgba) << "the moment asked, not the end";
}

}  // namespace
}  // namespace app
