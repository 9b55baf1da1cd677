// `germflick shot` on the real scenes: one level of each vehicle with its HUD, the pause panel,
// and the menu's three screens. Checks are tolerant: colours present in amount, text (white
// pixels) inside the rects the layout gives, never exact pixels.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/arg_reader.h"
#include "app/shot_command.h"
#include "tests/engine/render/image_checks.h"
#include "xwd_image.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using engine::PixelImage;
using engine::RectPx;
using engine::testing::countHue;
using engine::testing::countNear;
using engine::testing::distinctColours;
using engine::testing::keep;
using engine::testing::Rgb;
using engine::testing::toRgb;
using engine::testing::whole;

/// A reference-canvas rect (1080x1920) on the 540x960 picture.
RectPx onShot(RectPx reference) {
  return {reference.x * 0.5f, reference.y * 0.5f, reference.width * 0.5f, reference.height * 0.5f};
}

constexpr Rgb kTextWhite{255, 255, 255};

class ShotTest : public ::testing::Test {
 protected:
  /// Runs `germflick shot` with `options` (and `script` on standard input when given).
  PixelImage shot(const std::string& name, std::vector<std::string> options, const std::string& script = "") {
    const fs::path out = fs::temp_directory_path() / ("gf-shot-" + std::to_string(getpid()) + "-" + name + ".png");
    options.insert(options.end(), {"--out", out.string()});
    if (!script.empty()) options.insert(options.end(), {"--script", "-"});
    ArgReader args(options);
    std::istringstream in(script);
    std::ostringstream stdoutText, stderrText;
    const int code = runShotCommand(args, in, stdoutText, stderrText);
    EXPECT_EQ(code, 0) << stderrText.str();
    std::optional<PixelImage> image = testing::readPng(out);
    fs::remove(out);
    if (!image) {
      ADD_FAILURE() << "no picture written";
      return {};
    }
    keep(*image, name);
    return *image;
  }
};

struct VehicleCase {
  const char* name;
  int map;
  Rgb colours[2];  ///< the seats' cushions and a fitting of that vehicle only
};

const VehicleCase kVehicles[] = {
    {"bus", 1, {toRgb({0.16f, 0.3f, 0.72f, 1}), toRgb({0.95f, 0.78f, 0.1f, 1})}},     // blue seats, yellow poles
    {"plane", 2, {toRgb({0.12f, 0.2f, 0.42f, 1}), toRgb({0.45f, 0.12f, 0.16f, 1})}},  // navy seats, red carpet
    {"metro", 3, {toRgb({0.95f, 0.45f, 0.1f, 1}), toRgb({0.98f, 0.82f, 0.12f, 1})}},  // orange seats, yellow edges
};

class VehicleShotTest : public ShotTest, public ::testing::WithParamInterface<VehicleCase> {};

TEST_P(VehicleShotTest, TheFirstLevelShowsTheVehicleAndTheHud) {
  const VehicleCase& v = GetParam();
  const PixelImage image =
      shot(std::string("level_") + v.name, {"--fresh", "--scene", "Joc", "--map", std::to_string(v.map), "--level", "1",
                                            "--set", "Tutorial=int:1", "--seconds", "0.5"});
  ASSERT_EQ(image.width, 540);
  ASSERT_EQ(image.height, 960);
  EXPECT_GT(distinctColours(image, whole(image)), 250) << "a lit scene has many shades";
  for (const Rgb& colour : v.colours) {
    EXPECT_GT(countHue(image, whole(image), colour, 10), 2500)
        << v.name << " lacks " << colour.r << "," << colour.g << "," << colour.b;
  }
  // The counter on the left and the countdown on the right of the top row.
  EXPECT_GT(countNear(image, onShot({40, 1740, 380, 140}), kTextWhite, 30), 400) << "no counter";
  EXPECT_GT(countNear(image, onShot({660, 1740, 380, 140}), kTextWhite, 30), 600) << "no countdown";
  // The start hint's caption in its strip, low on the screen above the aim slider.
  EXPECT_GT(countNear(image, onShot({310, 330, 560, 110}), kTextWhite, 30), 1000) << "no start hint";
}

INSTANTIATE_TEST_SUITE_P(Vehicles, VehicleShotTest, ::testing::ValuesIn(kVehicles),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(ShotFailures, APictureThatCannotBeWrittenExitsTwoAndSaysWhere) {
  ArgReader args({"--fresh", "--out", "/nonexistent-folder-of-germflick/bus.png"});
  std::istringstream in;
  std::ostringstream out, err;
  EXPECT_EQ(runShotCommand(args, in, out, err), 2);
  EXPECT_THAT(err.str(), ::testing::HasSubstr("cannot write /nonexistent-folder-of-germflick/bus.png"));
}

TEST_F(ShotTest, ThePausePanelDimsTheLevelAndSaysPause) {
  const std::vector<std::string> level{"--fresh", "--scene", "Joc",   "--map",         "1",
                                       "--level", "1",       "--set", "Tutorial=int:1"};
  const PixelImage playing = shot("pause_before", level, "wait 0.5\n");
  const PixelImage paused = shot("pause", level, "wait 0.5\ntap pausa\nwait 0.5\n");
  const RectPx title = onShot({140, 1150, 800, 200});
  EXPECT_GT(countNear(paused, title, kTextWhite, 30), 1500) << "no PAUSE";
  EXPECT_LT(countNear(playing, title, kTextWhite, 30), 200);
  // The panel's backdrop darkens the vehicle: far fewer bright pixels in the lower half.
  const RectPx lower{0, 100, 540, 250};
  EXPECT_LT(countNear(paused, lower, {200, 200, 200}, 55), countNear(playing, lower, {200, 200, 200}, 55) / 2 + 1);
}

TEST_F(ShotTest, TheMenusThreeScreens) {
  const std::vector<std::string> menu{"--fresh", "--scene", "Menu", "--set", "lvlBus=int:1"};
  const PixelImage title = shot("menu_title", menu, "wait 0.3\n");
  const PixelImage maps = shot("menu_maps", menu, "wait 0.3\ntap butonPlay\nwait 0.3\n");
  const PixelImage levels = shot("menu_levels", menu, "wait 0.3\ntap butonPlay\nwait 0.3\ntap butonBus\nwait 0.5\n");

  // The title in its green badge at the top; then the map screen's heading in the same band.
  const RectPx top = onShot({90, 1540, 900, 300});
  EXPECT_GT(countNear(title, top, kTextWhite, 40), 2000) << "no GERM FLICK";
  EXPECT_GT(countHue(title, top, toRgb({0.3f, 0.75f, 0.3f, 1}), 10), 20000) << "no title badge";
  const RectPx heading = onShot({90, 1640, 900, 200});
  EXPECT_GT(countHue(maps, heading, {255, 242, 204}, 20) + countNear(maps, heading, {255, 242, 204}, 30), 1000)
      << "no CHOOSE A RIDE";
  // Three map cards: the bus open (orange), the others locked (grey).
  EXPECT_GT(countHue(maps, onShot({140, 1240, 800, 320}), toRgb({0.95f, 0.55f, 0.15f, 1}), 10), 15000) << "bus card";
  EXPECT_GT(countNear(maps, onShot({140, 520, 800, 320}), toRgb({0.38f, 0.4f, 0.44f, 1}), 8), 15000) << "plane card";
  // The level screen: open levels are green buttons with their numbers, the rest locked.
  EXPECT_GT(countHue(levels, whole(levels), toRgb({0.3f, 0.75f, 0.3f, 1}), 10), 5000) << "no open level";
  EXPECT_GT(countNear(levels, whole(levels), toRgb({0.38f, 0.4f, 0.44f, 1}), 8), 30000) << "no locked levels";
  EXPECT_GT(distinctColours(levels, whole(levels)), 40);
}

}  // namespace
}  // namespace app
