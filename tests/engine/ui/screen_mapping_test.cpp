/*
 * Tests the mapping that fits a reference canvas into a screen by one scale and a centring offset.
 * The fit is checked on its own first, with points and rectangles sent to the screen and back.
 * Then a world is used to show that hit tests, taps and widget positions go through that mapping.
 */
#include "engine/ui/screen_mapping.h"

#include <gtest/gtest.h>

#include <ostream>

#include "tests/engine/ui/ui_test_world.h"

namespace engine::testing {
namespace {

struct FitCase {
  const char* name;
  Vec2 screen;
  float scale;
  // Half the room left over on the axis that does not limit the scale; the other axis gets 0.
  Vec2 offset;
};

void PrintTo(const FitCase& c, std::ostream* os) {
  *os << c.name;
}

class ScreenFit : public ::testing::TestWithParam<FitCase> {};

// One scale serves both axes, the smaller of the two ratios, so nothing is stretched or cut off.
TEST_P(ScreenFit, ScalesUniformlyAndCentres) {
  const FitCase& c = GetParam();
  const ScreenMapping map = ScreenMapping::fit({1080, 1920}, c.screen);
  EXPECT_FLOAT_EQ(map.scale, c.scale);
  EXPECT_NEAR(map.offsetPx.x, c.offset.x, 1e-3);
  EXPECT_NEAR(map.offsetPx.y, c.offset.y, 1e-3);
  // The canvas corners land inside the screen, and conversions go both ways.
  const Vec2 top = map.toScreen(Vec2{1080, 1920});
  EXPECT_LE(top.x, c.screen.x + 1e-3f);
  EXPECT_LE(top.y, c.screen.y + 1e-3f);
  for (const Vec2 p : {Vec2{0, 0}, Vec2{540, 960}, Vec2{1080, 1920}, Vec2{13, 1777}}) {
    const Vec2 back = map.toReference(map.toScreen(p));
    EXPECT_NEAR(back.x, p.x, 1e-3);
    EXPECT_NEAR(back.y, p.y, 1e-3);
  }
  // A rectangle's size must be scaled but not shifted, unlike its position, so width and height
  // are checked as well.
  const RectPx r = map.toReference(map.toScreen(RectPx{10, 20, 300, 400}));
  EXPECT_NEAR(r.x, 10, 1e-3);
  EXPECT_NEAR(r.width, 300, 1e-3);
  EXPECT_NEAR(r.height, 400, 1e-3);
}

// Landscape is limited by its height: 1440 / 1920 = 0.75. The canvas is then 810 wide, which
// leaves 1750 of the 2560 pixels, and half of that is the offset of 875.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenFit,
                         ::testing::Values(FitCase{"Reference", {1080, 1920}, 1, {0, 0}},
                                           FitCase{"HalfSize", {540, 960}, 0.5f, {0, 0}},
                                           FitCase{"TallPhone", {1080, 2400}, 1, {0, 240}},
                                           FitCase{"Square", {1080, 1080}, 0.5625f, {236.25f, 0}},
                                           FitCase{"Landscape", {2560, 1440}, 0.75f, {875, 0}},
                                           FitCase{"BigTablet", {1536, 2048}, 1.0666667f, {192, 0}}),
                         [](const auto& test) { return std::string(test.param.name); });

// A zero screen would give scale 0, which toReference() could not undo, and a zero canvas would
// divide by zero; both fall back to scale 1 without offset.
TEST(ScreenFitDegenerate, ZeroSizedScreenOrCanvasIsTheIdentity) {
  for (const auto& [reference, screen] :
       {std::pair{Vec2{1080, 1920}, Vec2{0, 0}}, std::pair{Vec2{0, 1920}, Vec2{1080, 1920}}}) {
    const ScreenMapping map = ScreenMapping::fit(reference, screen);
    EXPECT_EQ(map.scale, 1);
    EXPECT_EQ(map.offsetPx, Vec2(0, 0));
  }
}

// A full-width bar along the bottom of the canvas, tapped on screens of other shapes.
struct ScaledTapCase {
  const char* name;
  Vec2 screen;
  Vec2 tapPx;
  bool clicks;
};

void PrintTo(const ScaledTapCase& c, std::ostream* os) {
  *os << c.name;
}

class ScaledTap : public UiWorld, public ::testing::WithParamInterface<ScaledTapCase> {};

// The bar is laid out in canvas units while the tap is in screen pixels, so a hit depends on the
// fit being applied.
TEST_P(ScaledTap, HitTestUsesScreenCoordinatesOfTheScaledCanvas) {
  world.setScreenSizePx(GetParam().screen);
  Button& bar = addButton("Bar", RectPx{0, 0, 1080, 200});
  tap(GetParam().tapPx);
  EXPECT_EQ(clicks["Bar"], GetParam().clicks ? 1 : 0);
  EXPECT_EQ(world.ui().hitTest(GetParam().tapPx) == &bar, GetParam().clicks);
}

// On the square screen the canvas covers only x 236.25 to 843.75, so a tap at x 100 lands beside
// it. On the tall phone it is lifted by 240 pixels, which puts the bar at y 240 to 440: y 100
// misses and 300 hits.
INSTANTIATE_TEST_SUITE_P(Screens, ScaledTap,
                         ::testing::Values(ScaledTapCase{"HalfSizeInside", {540, 960}, {270, 90}, true},
                                           ScaledTapCase{"HalfSizeAboveTheScaledBar", {540, 960}, {270, 150}, false},
                                           ScaledTapCase{"SquareCentre", {1080, 1080}, {540, 50}, true},
                                           ScaledTapCase{"SquareSideBar", {1080, 1080}, {100, 50}, false},
                                           ScaledTapCase{"SquareAboveScaledBar", {1080, 1080}, {540, 150}, false},
                                           ScaledTapCase{"TallPhoneBottomBand", {1080, 2400}, {540, 100}, false},
                                           ScaledTapCase{"TallPhoneShiftedBar", {1080, 2400}, {540, 300}, true}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(UiWorld, CentreOnScreenFollowsScreenAndReferenceSize) {
  Button& button = addButton("Play", RectPx{100, 100, 200, 100});
  world.setScreenSizePx({540, 960});
  EXPECT_EQ(world.ui().centreOnScreen(button), Vec2(100, 75));
  const RectPx onScreen = world.ui().rectOnScreen(button);
  EXPECT_EQ(onScreen, (RectPx{50, 50, 100, 50}));
  // Tapping the reported centre ties the two directions together: the position sent out must be
  // one that the hit test accepts.
  tap(world.ui().centreOnScreen(button));
  EXPECT_EQ(clicks["Play"], 1);

  // The canvas now equals the screen, so the scale goes from 0.5 to 1 and the centre from (100,
  // 75) to (200, 150).
  world.ui().setReferenceSize({540, 960});
  EXPECT_EQ(world.ui().referenceSize(), Vec2(540, 960));
  EXPECT_EQ(world.ui().centreOnScreen(button), Vec2(200, 150));
  EXPECT_EQ(world.ui().screenToReference({200, 150}), Vec2(200, 150));
  // The rejected size must leave the current one in place.
  EXPECT_THROW(world.ui().setReferenceSize({0, 960}), std::invalid_argument);
  EXPECT_EQ(world.ui().referenceSize(), Vec2(540, 960));
}

}  // namespace
}  // namespace engine::testing
