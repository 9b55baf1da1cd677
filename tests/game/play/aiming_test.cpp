/*
 * Checks how the length of a drag turns into the values of a throw, first on the two conversion
 * functions alone and then through a whole drag in the test scene. The first suite feeds a table
 * of lengths to calcularFuerza and calcularDireccion. The second sets a screen size, starts a
 * level, drags, and reads X and Z from the controller once the launch event is out.
 */
#include <gtest/gtest.h>

#include "game/play/controlJuego.h"
#include "tests/game/play/game_scene.h"

namespace game {
namespace {

struct Mapping {
  float pixels;
  float fuerza;
  float direccion;
};

class DragMappings : public ::testing::TestWithParam<Mapping> {};

// The length is rounded first, then its tens and hundreds give the value and the units are
// dropped: 345 reads 3.4, and 99.5 becomes 100 and reads 1. Force is 0 below 100. Direction keeps
// the sign, with fixed steps of 0.3 for 10 to 99 and -0.5 for -99 to -10. Both stop at 10.
TEST_P(DragMappings, ReadTheDigitsOfTheRoundedLength) {
  const Mapping& m = GetParam();
  EXPECT_FLOAT_EQ(controlJuego::calcularFuerza(m.pixels), m.fuerza) << m.pixels << " px";
  EXPECT_FLOAT_EQ(controlJuego::calcularDireccion(m.pixels), m.direccion) << m.pixels << " px";
}

INSTANTIATE_TEST_SUITE_P(Lengths, DragMappings,
                         ::testing::Values(Mapping{-5000, 0, -10}, Mapping{-1000, 0, -10}, Mapping{-999, 0, -9.9f},
                                           Mapping{-345, 0, -3.4f}, Mapping{-100, 0, -1}, Mapping{-99.4f, 0, -0.5f},
                                           Mapping{-50, 0, -0.5f}, Mapping{-10, 0, -0.5f}, Mapping{-9, 0, 0},
                                           Mapping{-0.4f, 0, 0}, Mapping{0, 0, 0}, Mapping{9.4f, 0, 0},
                                           Mapping{9.5f, 0, 0.3f}, Mapping{50, 0, 0.3f}, Mapping{99, 0, 0.3f},
                                           Mapping{99.5f, 1, 1}, Mapping{100, 1, 1}, Mapping{109, 1, 1},
                                           Mapping{110, 1.1f, 1.1f}, Mapping{250, 2.5f, 2.5f}, Mapping{345, 3.4f, 3.4f},
                                           Mapping{500, 5, 5}, Mapping{999, 9.9f, 9.9f}, Mapping{999.5f, 10, 10},
                                           Mapping{1000, 10, 10}, Mapping{12345, 10, 10}));

}  // namespace
}  // namespace game

namespace game::testing {
namespace {

// A drag is read in layout pixels: the same share of any screen throws the same, and at
// 1080x1920 (and 1080x2400, where the layout's scale is also 1) a pixel is a layout pixel.
struct ScreenDrag {
  const char* name;
  engine::Vec2 screen;
  float layoutScale;
};

class DragsOnEveryScreen : public GameSceneTest, public ::testing::WithParamInterface<ScreenDrag> {};

TEST_P(DragsOnEveryScreen, TheSameLayoutDragLaunchesAtTheSameVelocity) {
  const ScreenDrag& c = GetParam();
  // The screen size is set before start, so the scene is laid out for it from its first frame.
  world.setScreenSizePx(c.screen);
  start(1, 1);
  ASSERT_FLOAT_EQ(world.ui().layout().scale(), c.layoutScale);
  // 505 layout pixels up and 254 to the left: force 5.0 and a sideways value of 2.5.
  drag(-254 * c.layoutScale, 505 * c.layoutScale);
  frame();
  ASSERT_EQ(spy.named("launch").size(), 1u);
  EXPECT_FLOAT_EQ(controller().X, 37.5f);
  EXPECT_FLOAT_EQ(controller().Z, 2.5f * 3.3f);
}

// Each scale is the smaller of width / 1080 and height / 1920. For Landscape that is min(1.19,
// 0.375), so its 505 layout pixels are a drag of about 189 screen pixels.
INSTANTIATE_TEST_SUITE_P(Screens, DragsOnEveryScreen,
                         ::testing::Values(ScreenDrag{"Reference", {1080, 1920}, 1},
                                           ScreenDrag{"HalfSizeWindow", {540, 960}, 0.5f},
                                           ScreenDrag{"QuadHd", {1440, 2560}, 1440.0f / 1080},
                                           ScreenDrag{"TallPhone", {1080, 2400}, 1},
                                           ScreenDrag{"Landscape", {1280, 720}, 720.0f / 1920}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace game::testing
