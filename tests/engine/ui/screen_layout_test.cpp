/*
 * Tests how the reference canvas is placed on screens of other shapes, with insets that shrink the
 * usable area and anchors that pin the canvas to a side. The first tests check the layout
 * arithmetic alone, including sizes that leave no area. The later ones go through a world, to show
 * that widgets inherit anchors and that drawing rectangles and taps use the same mapping.
 */
#include "engine/ui/screen_layout.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/ui/image.h"
#include "tests/engine/ui/ui_test_world.h"

namespace engine::testing {
namespace {

// Where the 1080x1920 canvas lands for each anchor: the scale, and its origin for Centre, Top,
// Bottom, Left and Right.
struct LayoutCase {
  const char* name;
  Vec2 screen;
  // The values are in the order top, bottom, left, right, as the expected offsets of the cases
  // below show.
  EdgeInsetsPx insets;
  float scale;
  // Offsets in pixels of the canvas's lower left corner; y grows upwards, so Top has the larger y
  // when there is height to spare.
  Vec2 centre, top, bottom, left, right;
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
  *os << c.name;
}

class Layouts : public ::testing::TestWithParam<LayoutCase> {};

void expectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-2) << "x";
  EXPECT_NEAR(actual.y, expected.y, 1e-2) << "y";
}

// The scale is the smaller of the width and height ratios between safe area and canvas, so the
// canvas fits whole. The spare room along the other axis is what the anchors share out: all on one
// side, or split in half for Centre.
TEST_P(Layouts, TheCanvasScalesToTheSafeAreaAndEachAnchorPinsItToItsSide) {
  const LayoutCase& c = GetParam();
  const ScreenLayout layout({1080, 1920}, c.screen, c.insets);
  EXPECT_NEAR(layout.scale(), c.scale, 1e-5);
  {
    SCOPED_TRACE("centre");
    expectNear(layout.mapping(Anchor::Centre).offsetPx, c.centre);
  }
  {
    SCOPED_TRACE("top");
    expectNear(layout.mapping(Anchor::Top).offsetPx, c.top);
  }
  {
    SCOPED_TRACE("bottom");
    expectNear(layout.mapping(Anchor::Bottom).offsetPx, c.bottom);
  }
  {
    SCOPED_TRACE("left");
    expectNear(layout.mapping(Anchor::Left).offsetPx, c.left);
  }
  {
    SCOPED_TRACE("right");
    expectNear(layout.mapping(Anchor::Right).offsetPx, c.right);
  }
  // Corners combine their two sides; Fill covers the screen, insets and all.
  expectNear(layout.mapping(Anchor::TopRight).offsetPx, {c.right.x, c.top.y});
  expectNear(layout.mapping(Anchor::BottomLeft).offsetPx, {c.left.x, c.bottom.y});
  // Fill ignores the rectangle it is given: even this 10 by 10 one comes back as the full screen.
  EXPECT_EQ(layout.toScreen(RectPx{100, 100, 10, 10}, Anchor::Fill), (RectPx{0, 0, c.screen.x, c.screen.y}));

  // Every anchored canvas lies inside the safe area, and conversions go both ways.
  const RectPx& safe = layout.safeRectPx();
  for (const Anchor a : {Anchor::Centre, Anchor::Top, Anchor::Bottom, Anchor::Left, Anchor::Right, Anchor::TopLeft,
                         Anchor::BottomRight}) {
    const RectPx canvas = layout.toScreen(RectPx{0, 0, 1080, 1920}, a);
    // The small tolerance absorbs float rounding where the canvas exactly touches the safe area's
    // edge.
    EXPECT_GE(canvas.x, safe.x - 1e-2f);
    EXPECT_GE(canvas.y, safe.y - 1e-2f);
    EXPECT_LE(canvas.x + canvas.width, safe.x + safe.width + 1e-2f);
    EXPECT_LE(canvas.y + canvas.height, safe.y + safe.height + 1e-2f);
    const ScreenMapping map = layout.mapping(a);
    for (const Vec2 p : {Vec2{0, 0}, Vec2{540, 960}, Vec2{13, 1777}}) expectNear(map.toReference(map.toScreen(p)), p);
  }
}

// NotchedTallPhone has a safe area from y 80 to 2280, 280 more than the canvas needs: Bottom gives
// 80, Top 360 and Centre 220. LandscapeWithSideInsets is 1760 wide between its insets and the
// scaled canvas takes 607.5, leaving 1152.5: Left gives 100, Right 1252.5 and Centre 676.25.
INSTANTIATE_TEST_SUITE_P(
    Screens, Layouts,
    ::testing::Values(
        LayoutCase{"Reference", {1080, 1920}, {}, 1, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
        LayoutCase{"HalfSize", {540, 960}, {}, 0.5f, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
        LayoutCase{"TallPhone", {1080, 2400}, {}, 1, {0, 240}, {0, 480}, {0, 0}, {0, 240}, {0, 240}},
        LayoutCase{
            "NotchedTallPhone", {1080, 2400}, {120, 80, 0, 0}, 1, {0, 220}, {0, 360}, {0, 80}, {0, 220}, {0, 220}},
        // The insets shrink the safe area below the canvas's height: the scale follows.
        LayoutCase{"NotchedReference",
                   {1080, 1920},
                   {120, 80, 0, 0},
                   1720.0f / 1920,
                   {56.25f, 80},
                   {56.25f, 80},
                   {56.25f, 80},
                   {0, 80},
                   {112.5f, 80}},
        LayoutCase{"Tablet", {1536, 2048}, {}, 2048.0f / 1920, {192, 0}, {192, 0}, {192, 0}, {0, 0}, {384, 0}},
        LayoutCase{
            "Landscape", {1920, 1080}, {}, 0.5625f, {656.25f, 0}, {656.25f, 0}, {656.25f, 0}, {0, 0}, {1312.5f, 0}},
        LayoutCase{"LandscapeWithSideInsets",
                   {1920, 1080},
                   {0, 0, 100, 60},
                   0.5625f,
                   {676.25f, 0},
                   {676.25f, 0},
                   {676.25f, 0},
                   {100, 0},
                   {1252.5f, 0}}),
    [](const auto& test) { return std::string(test.param.name); });

// In the third case the top and bottom insets add up to 2000 on a screen 1920 high; in the fourth
// one inset is negative. Each case falls back to scale 1 and no x offset, so no division by zero
// reaches the callers.
TEST(ScreenLayoutDegenerate, AScreenOrCanvasWithoutAreaOrInsetsThatLeaveNoneGiveTheIdentity) {
  const struct {
    Vec2 reference, screen;
    EdgeInsetsPx insets;
  } cases[] = {{{1080, 1920}, {0, 0}, {}},
               {{0, 1920}, {1080, 1920}, {}},
               {{1080, 1920}, {1080, 1920}, {1000, 1000, 0, 0}},
               {{1080, 1920}, {1080, 1920}, {-5, 0, 0, 0}}};
  for (const auto& c : cases) {
    const ScreenLayout layout(c.reference, c.screen, c.insets);
    EXPECT_EQ(layout.scale(), 1);
    EXPECT_EQ(layout.mapping(Anchor::Top).offsetPx.x, 0);
  }
}

// A widget's own anchor wins, then that of the nearest widget above it, then Centre. A Fill parent
// is stretched over the screen, which would make no sense for its children, so they get Centre.
TEST_F(UiWorld, AWidgetTakesTheAnchorOfTheNearestWidgetAboveItAndFillPassesOnCentre) {
  SceneObject& bar = world.createObject("bar");
  bar.add<Image>(ImageDef{.rect = {0, 1700, 1080, 220}}).anchor = Anchor::Top;
  Button& inBar = addButton("inBar", RectPx{40, 1720, 200, 180}, &bar);
  SceneObject& dim = world.createObject("dim");
  dim.add<Image>(ImageDef{.rect = {0, 0, 1080, 1920}}).anchor = Anchor::Fill;
  Button& onDim = addButton("onDim", RectPx{440, 860, 200, 200}, &dim);
  Button& pinned = addButton("pinned", RectPx{440, 40, 200, 200}, &dim);
  pinned.anchor = Anchor::Bottom;
  Button& loose = addButton("loose", RectPx{0, 0, 10, 10});

  EXPECT_EQ(inBar.resolvedAnchor(), Anchor::Top);
  EXPECT_EQ(onDim.resolvedAnchor(), Anchor::Centre);
  EXPECT_EQ(pinned.resolvedAnchor(), Anchor::Bottom);
  EXPECT_EQ(loose.resolvedAnchor(), Anchor::Centre);

  // On a 20:9 phone the bar follows the top edge, the pinned button the bottom one.
  world.setScreenSizePx({1080, 2400});
  // The screen has 480 spare pixels of height. Top adds all of them (1720 + 480 = 2200), Centre
  // adds half (860 + 240 = 1100) and Bottom adds none.
  EXPECT_EQ(world.ui().rectOnScreen(inBar), (RectPx{40, 2200, 200, 180}));
  EXPECT_EQ(world.ui().rectOnScreen(onDim), (RectPx{440, 1100, 200, 200}));
  EXPECT_EQ(world.ui().rectOnScreen(pinned), (RectPx{440, 40, 200, 200}));
  // The centres of inBar and pinned at their new places.
  tap({140, 2290});
  tap({540, 140});
  EXPECT_EQ(clicks["inBar"], 1);
  EXPECT_EQ(clicks["pinned"], 1);
}

// A full-width bar along the bottom of the canvas, tapped on screens of other shapes, centred
// (the default) or pinned to the bottom edge.
struct ScaledTapCase {
  const char* name;
  Vec2 screen;
  Anchor anchor;
  Vec2 tapPx;
  bool clicks;
};

void PrintTo(const ScaledTapCase& c, std::ostream* os) {
  *os << c.name;
}

class ScaledTap : public UiWorld, public ::testing::WithParamInterface<ScaledTapCase> {};

// The tap and the hit test are given the same screen point and must agree on whether the bar is
// there.
TEST_P(ScaledTap, HitTestUsesScreenCoordinatesOfTheScaledCanvas) {
  world.setScreenSizePx(GetParam().screen);
  Button& bar = addButton("Bar", RectPx{0, 0, 1080, 200});
  bar.anchor = GetParam().anchor;
  tap(GetParam().tapPx);
  EXPECT_EQ(clicks["Bar"], GetParam().clicks ? 1 : 0);
  EXPECT_EQ(world.ui().hitTest(GetParam().tapPx) == &bar, GetParam().clicks);
}

// On the half-size screen the bar is 100 pixels high, so y 90 hits and 150 misses. On the square
// one the scale is 0.5625: the canvas starts at x 236.25 and the bar ends at y 112.5. On the tall
// phone the centred bar covers y 240 to 440, the pinned one 0 to 200.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScaledTap,
    ::testing::Values(ScaledTapCase{"HalfSizeInside", {540, 960}, Anchor::Centre, {270, 90}, true},
                      ScaledTapCase{"HalfSizeAboveTheScaledBar", {540, 960}, Anchor::Centre, {270, 150}, false},
                      ScaledTapCase{"SquareCentre", {1080, 1080}, Anchor::Centre, {540, 50}, true},
                      ScaledTapCase{"SquareSideBar", {1080, 1080}, Anchor::Centre, {100, 50}, false},
                      ScaledTapCase{"SquareAboveScaledBar", {1080, 1080}, Anchor::Centre, {540, 150}, false},
                      ScaledTapCase{
                          "TallPhoneCentredLeavesTheBottomBand", {1080, 2400}, Anchor::Centre, {540, 100}, false},
                      ScaledTapCase{"TallPhoneCentredBar", {1080, 2400}, Anchor::Centre, {540, 300}, true},
                      ScaledTapCase{"TallPhonePinnedToTheBottom", {1080, 2400}, Anchor::Bottom, {540, 100}, true},
                      ScaledTapCase{"TallPhonePinnedAboveIt", {1080, 2400}, Anchor::Bottom, {540, 300}, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(UiWorld, CentreOnScreenFollowsScreenAndReferenceSize) {
  Button& button = addButton("Play", RectPx{100, 100, 200, 100});
  world.setScreenSizePx({540, 960});
  // The button's centre is (200, 150) on the canvas, and the scale of 0.5 halves it.
  EXPECT_EQ(world.ui().centreOnScreen(button), Vec2(100, 75));
  const RectPx onScreen = world.ui().rectOnScreen(button);
  EXPECT_EQ(onScreen, (RectPx{50, 50, 100, 50}));
  tap(world.ui().centreOnScreen(button));
  EXPECT_EQ(clicks["Play"], 1);

  // With the canvas as large as the screen the scale is 1, so canvas and screen points are the
  // same.
  world.ui().setReferenceSize({540, 960});
  EXPECT_EQ(world.ui().referenceSize(), Vec2(540, 960));
  EXPECT_EQ(world.ui().centreOnScreen(button), Vec2(200, 150));
  EXPECT_EQ(world.ui().pointOnScreen(button, {200, 150}), Vec2(200, 150));
  // A size without width is refused before anything changes, so the earlier size still holds
  // afterwards.
  EXPECT_THROW(world.ui().setReferenceSize({0, 960}), std::invalid_argument);
  EXPECT_EQ(world.ui().referenceSize(), Vec2(540, 960));
}

}  // namespace
}  // namespace engine::testing
