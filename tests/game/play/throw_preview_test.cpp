// The aimed throw's dots: while one finger drags, they lie where the flight that the release
// launches will pass, after 3, 6, 9 and 12 physics steps, with the slider's turn and the drag's
// sideways part; they show only while a launch would come of the drag.

#include "engine/core/scene_object.h"
#include "engine/ui/slider.h"
#include "tests/game/play/game_scene.h"

namespace game::testing {
namespace {

using engine::Vec2;
using engine::Vec3;
using Kind = engine::TouchEventKind;

class ThrowPreviewTest : public GameSceneTest {
 protected:
  engine::SceneObject& dots() { return *world.findByName("throwPreview"); }
  engine::SceneObject& rig() { return *world.findByName("virusICamara"); }
  Vec2 centre() const { return world.screenSizePx() * 0.5f; }
};

struct Aim {
  const char* name;
  float sliderDegrees;
  Vec2 dragPx;  ///< from the screen's centre, y upward
};

class DotsOnTheFlight : public ThrowPreviewTest, public ::testing::WithParamInterface<Aim> {};

TEST_P(DotsOnTheFlight, TheFlightPassesThroughEveryDot) {
  const Aim& c = GetParam();
  start(1, 1);
  world.ui().find<engine::Slider>("direccionCamara")->setValue(c.sliderDegrees);
  frame({{.kind = Kind::Down, .positionPx = centre()}});
  frame({{.kind = Kind::Move, .positionPx = centre() + c.dragPx * 0.5f}});
  frame({{.kind = Kind::Move, .positionPx = centre() + c.dragPx}});
  ASSERT_TRUE(dots().activeInHierarchy());
  std::vector<Vec3> shown;
  for (std::size_t i = 0; i < dots().childCount(); ++i) shown.push_back(dots().child(i)->transform().position());
  ASSERT_EQ(shown.size(), 4u);

  frame({{.kind = Kind::Up, .positionPx = centre() + c.dragPx}});
  EXPECT_FALSE(dots().activeInHierarchy()) << "the dots go with the finger";
  // One physics step a frame: count the steps from the one that launched.
  const Vec3 start = rig().transform().position();
  int steps = 0;
  for (int f = 0; f < 20 && steps == 0; ++f) {
    frame();
    if (rig().transform().position() != start) steps = 1;
  }
  ASSERT_EQ(steps, 1) << "no launch";
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const int at = controlJuego::kPreviewTicksPerDot * static_cast<int>(i + 1);
    while (steps < at) {
      frame();
      ++steps;
    }
    const Vec3 flown = rig().transform().position();
    EXPECT_NEAR(flown.x, shown[i].x, 1e-3f) << "dot " << i;
    EXPECT_NEAR(flown.y, shown[i].y, 1e-3f) << "dot " << i;
    EXPECT_NEAR(flown.z, shown[i].z, 1e-3f) << "dot " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Aims, DotsOnTheFlight,
                         ::testing::Values(Aim{"straight", 0, {0, 500}}, Aim{"turned_and_left", 25, {-260, 640}},
                                           Aim{"turned_back_and_right", -40, {340, 980}},
                                           Aim{"full_force", 10, {30, 1200}}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(ThrowPreviewTest, NoDotsWithoutALaunchToCome) {
  start(1, 1);
  EXPECT_FALSE(dots().activeInHierarchy()) << "at the start";
  // A drag too short to launch, then one long enough, then a second finger.
  frame({{.kind = Kind::Down, .positionPx = centre()}});
  frame({{.kind = Kind::Move, .positionPx = centre() + Vec2{0, 90}}});
  EXPECT_FALSE(dots().activeInHierarchy()) << "under 100 pixels up";
  frame({{.kind = Kind::Move, .positionPx = centre() + Vec2{0, 400}}});
  EXPECT_TRUE(dots().activeInHierarchy());
  frame({{.kind = Kind::Move, .positionPx = centre() + Vec2{0, -300}}});
  EXPECT_FALSE(dots().activeInHierarchy()) << "dragged downward";
  frame({{.kind = Kind::Move, .positionPx = centre() + Vec2{0, 400}}});
  frame({{.fingerId = 2, .kind = Kind::Down, .positionPx = centre() + Vec2{200, 0}}});
  EXPECT_FALSE(dots().activeInHierarchy()) << "two fingers do not aim";
  frame({{.fingerId = 2, .kind = Kind::Up, .positionPx = centre() + Vec2{200, 0}}});
  frame();
  frame({{.kind = Kind::Move, .positionPx = centre() + Vec2{0, 420}}});
  EXPECT_TRUE(dots().activeInHierarchy()) << "one finger again";
  frame({{.kind = Kind::Up, .positionPx = centre() + Vec2{0, 420}}});
  frames(2);
  // In flight no touch is read for aiming, so no dots.
  frame({{.kind = Kind::Down, .positionPx = centre()}});
  frame({{.kind = Kind::Move, .positionPx = centre() + Vec2{0, 600}}});
  EXPECT_FALSE(controller().tirar);
  EXPECT_FALSE(dots().activeInHierarchy()) << "while the virus flies";
}

}  // namespace
}  // namespace game::testing
