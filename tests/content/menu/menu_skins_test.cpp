// The menu's skin templates: their parts, the carousel animations as functions of time, how a
// resting skin sits on the title screen, and the unlock burst.

#include "content/menu/menu_skins.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>

#include "content/menu/menu_scene.h"
#include "content/menu/skin_animation.h"
#include "content/virus/skins.h"
#include "engine/core/scene_object.h"
#include "engine/media/animator.h"
#include "engine/media/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/shape_mesh.h"
#include "engine/ui/ui_system.h"
#include "tests/content/shape_listing.h"
#include "tests/support/world_fixture.h"

namespace content {
namespace {

using engine::SceneObject;
using engine::Vec3;

// Runs in an empty scene without the menu's controller, so nothing but the test itself plays an
// animation on the copies.
class MenuSkinTest : public engine::testing::WorldFixture {
 protected:
  void SetUp() override {
    startScene("skins", [](engine::World&) {});
  }
  SceneObject& copy(int skin) { return world.instantiate(menuSkin(skin)); }
  void runSeconds(double seconds) { runFor(seconds, 0.02); }
};

TEST_F(MenuSkinTest, EachSkinHasItsLockItsBurstItsLookAndTheCarouselStates) {
  std::set<std::tuple<float, float, float, std::size_t>> looks;
  for (int skin = 0; skin < kSkinCount; ++skin) {
    SCOPED_TRACE(skin);
    SceneObject& s = copy(skin);
    EXPECT_EQ(s.name(), skinName(skin));
    // The tests reach the children by position: 0 is the lock, 1 the burst, 2 the model. Changing
    // that order in the template breaks them, and the ASSERT guards the indexing below.
    ASSERT_EQ(s.childCount(), 3u);
    EXPECT_TRUE(s.child(0)->activeSelf()) << "locked until found usable";
    EXPECT_FALSE(s.child(1)->activeSelf());
    EXPECT_NE(s.child(1)->get<engine::ParticleSystem>(), nullptr);
    EXPECT_TRUE(s.child(1)->require<engine::Animator>().hasState(kBurstState));
    auto* animator = s.get<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    for (const char* state : {kSkinRestState, kSkinLeaveLeftState, kSkinArriveRightState, kSkinLeaveRightState,
                              kSkinArriveLeftState, kSkinSettleState}) {
      EXPECT_TRUE(animator->hasState(state)) << state;
    }
    EXPECT_EQ(animator->currentState(), kSkinRestState);
    EXPECT_EQ(s.transform().position(), kSkinRestPosition);

    const std::vector<testing::ListedShape> parts = testing::listShapes(*s.child(2));
    ASSERT_GT(parts.size(), 10u);
    // The body is the model's own, not a piece of something on it.
    const auto body = std::find_if(parts.begin(), parts.end(), [&s](const testing::ListedShape& part) {
      // For a shape that is a piece of a larger mesh, `object` is the object that owns the mesh,
      // so it must be the model itself. A shape with its own object must be the model's direct
      // child. A "cuerpo" deeper down, on something the skin wears, is passed over.
      return part.name == "cuerpo" && (part.piece ? part.object == s.child(2) : part.object->parent() == s.child(2));
    });
    ASSERT_NE(body, parts.end());
    const engine::Colour colour = body->look.colour;
    // A look is the body's colour plus the number of parts. Two skins may share a colour if their
    // part counts differ; if both match, the set keeps one entry and the size check after the loop
    // fails.
    looks.insert({colour.r, colour.g, colour.b, parts.size()});
  }
  EXPECT_EQ(looks.size(), static_cast<std::size_t>(kSkinCount)) << "every look is its own";
}

// One animation with its length and the sideways offset it must have at its start and at its end;
// 0 is the resting place and negative is to the left.
struct PoseCase {
  const char* state;
  double lengthSeconds;
  float startSlide;
  float endSlide;
};

TEST(SkinPoseTest, LeavingEndsAwayAndArrivingEndsAtRest) {
  // Names of arriving states tell the side the skin comes from: arriving right starts at
  // +kSkinSlide and moves left to 0, while leaving left goes from 0 to -kSkinSlide.
  const PoseCase cases[] = {{kSkinLeaveLeftState, kSkinLeaveSeconds, 0, -kSkinSlide},
                            {kSkinLeaveRightState, kSkinLeaveSeconds, 0, kSkinSlide},
                            {kSkinArriveRightState, kSkinArriveSeconds, kSkinSlide, 0},
                            {kSkinArriveLeftState, kSkinArriveSeconds, -kSkinSlide, 0},
                            {kSkinSettleState, kSkinSettleSeconds, 0, 0},
                            {kSkinRestState, 0, 0, 0}};
  for (const PoseCase& c : cases) {
    SCOPED_TRACE(c.state);
    const SkinPose start = skinPose(c.state, 0);
    const SkinPose end = skinPose(c.state, c.lengthSeconds);
    EXPECT_NEAR(start.slide, c.startSlide, 1e-4f);
    EXPECT_NEAR(end.slide, c.endSlide, 1e-4f);
    EXPECT_NEAR(end.lift, 0, 1e-4f);
    // Five seconds past the end must give exactly the end's slide, so a skin stays put however
    // late the next state is played.
    const SkinPose later = skinPose(c.state, c.lengthSeconds + 5);
    EXPECT_EQ(later.slide, end.slide) << "held at the end";
    // Only a skin that ends in the resting place must also be upright and at its normal size. One
    // that has left may end turned or scaled.
    if (c.endSlide == 0) {
      EXPECT_NEAR(end.spinDegrees, 0, 1e-3f);
      EXPECT_NEAR(end.scale.x, 1, 1e-4f);
      EXPECT_NEAR(end.scale.y, 1, 1e-4f);
    }
    // Slides move one way only.
    float last = start.slide;
    for (int i = 1; i <= 20; ++i) {
      // The product is taken first and is a double, so i / 20 is never an integer division. The
      // rest state has length 0, so all its samples fall at time 0 and pass as equal.
      const float slide = skinPose(c.state, c.lengthSeconds * i / 20).slide;
      // The direction comes from the two end offsets, and 1e-5 allows for rounding. A slide that
      // overshoots and swings back fails, even if it ends in the right place.
      EXPECT_TRUE(c.endSlide >= c.startSlide ? slide >= last - 1e-5f : slide <= last + 1e-5f) << i;
      last = slide;
    }
  }
}

TEST(SkinPoseTest, TheBoingSquashesAndStretchesThenSettles) {
  // Both extremes start at the normal scale of 1, so the bounds after the loop hold only if the
  // animation really passes 10 percent above and 10 percent below it.
  float most = 1;
  float least = 1;
  for (int i = 0; i <= 70; ++i) {
    const float y = skinPose(kSkinSettleState, kSkinSettleSeconds * i / 70).scale.y;
    most = std::max(most, y);
    least = std::min(least, y);
  }
  EXPECT_GT(most, 1.1f);
  EXPECT_LT(least, 0.9f);
  // An unknown state name gives a pose with no slide instead of failing.
  EXPECT_EQ(skinPose("no such state", 0.3).slide, 0);
}

TEST_F(MenuSkinTest, AnimatorsPlayTheCarouselOverTheCopysTransform) {
  SceneObject& leaving = copy(1);
  SceneObject& arriving = copy(2);
  leaving.require<engine::Animator>().play(kSkinLeaveLeftState, 0, 0);
  arriving.require<engine::Animator>().play(kSkinArriveRightState, 0, 0);
  // Checked before any time runs: play must apply the first pose at once, or the arriving skin
  // would show in the middle for a frame before jumping to the side.
  EXPECT_NEAR(arriving.transform().position().x, kSkinRestPosition.x + kSkinSlide, 1e-4f);
  runSeconds(kSkinArriveSeconds + 0.1);
  EXPECT_NEAR(leaving.transform().position().x, kSkinRestPosition.x - kSkinSlide, 1e-4f);
  EXPECT_NEAR(arriving.transform().position().x, kSkinRestPosition.x, 1e-4f);
  arriving.require<engine::Animator>().play(kSkinSettleState, 0, 0);
  // A quarter of the way in, the skin must be visibly out of shape. The full length run afterwards
  // takes it past the end, where the scale must be back at 1.
  runSeconds(kSkinSettleSeconds / 4);
  EXPECT_NE(arriving.transform().localScale().y, 1.0f);
  runSeconds(kSkinSettleSeconds);
  EXPECT_NEAR(arriving.transform().localScale().y, 1, 1e-4f);
  EXPECT_NEAR(arriving.transform().position().y, kSkinRestPosition.y, 1e-4f);
}

TEST_F(MenuSkinTest, TheUnlockBurstFliesApartAndFadesOnce) {
  SceneObject& s = copy(3);
  SceneObject& burst = *s.child(1);
  // Activating the object is all it takes: the particle system must start by itself, with no call
  // to play it.
  burst.setActive(true);
  EXPECT_TRUE(burst.require<engine::ParticleSystem>().isPlaying());
  runSeconds(kBurstSeconds + 0.1);
  EXPECT_GT(burst.transform().localScale().x, 1.5f);
  for (std::size_t i = 0; i < burst.childCount(); ++i) {
    EXPECT_NEAR(burst.child(i)->require<engine::ShapeMesh>().colour().a, 0, 1e-4f);
  }
}

/// How far from the screen's centre, in reference pixels along one screen axis, a sphere at
/// (`across`, `depth`) of radius `radius` in front of the camera reaches on each side: the
/// tangents from the camera in the plane of that axis and the view direction.
std::pair<float, float> silhouette(float across, float depth, float radius, float focal) {
  // A sphere off the view axis looks stretched, so its edges are found as angles. With across 0,
  // depth 10, radius 6 and focal 1000, the half angle is asin(0.6), whose tangent is 0.75, giving
  // -750 and 750; plain radius / depth would give only 600. The cap at 1 keeps asin defined when
  // the camera is inside the sphere.
  const float centre = std::atan2(across, depth);
  const float half = std::asin(std::min(1.0f, radius / std::hypot(across, depth)));
  return {std::tan(centre - half) * focal, std::tan(centre + half) * focal};
}

// Takes a skin's index as its parameter and uses the real menu scene, since the skin is measured
// against that scene's camera and widgets.
class RestingSkinTest : public engine::testing::WorldFixture, public ::testing::WithParamInterface<int> {};

TEST_P(RestingSkinTest, SitsBetweenTheArrowsUnderTheStarsAndAboveTheCarouselLabel) {
  registerMenuScene(world);
  ASSERT_TRUE(world.startScene(game::scenes::kMenu));
  SceneObject& camera = *world.findByName("camara");
  const float fov = camera.require<engine::Camera>().def().fieldOfViewDegrees;
  // With the camera at the origin, a part's world position can serve directly as its offset from
  // the camera, with z as the depth. Moving the camera would make the sums below wrong.
  ASSERT_EQ(camera.transform().position(), Vec3(0, 0, 0));
  SceneObject& s = world.instantiate(menuSkin(GetParam()));
  const std::vector<testing::ListedShape> parts = testing::listShapes(s);
  ASSERT_FALSE(parts.empty());
  // Half the canvas height over the tangent of half the field of view gives pixels per unit of
  // slope. At 60 degrees this is 960 / 0.577, about 1663, so a point at x 1 and z 10 lies about
  // 166 pixels from the centre.
  const float focal = 960.0f / std::tan(fov * 0.5f * 3.14159265f / 180.0f);
  float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
  for (const testing::ListedShape& part : parts) {
    const Vec3 size = part.look.size * part.scale;
    // Each part is treated as a ball as wide as its longest side, whichever way it is turned: a
    // part measuring 2 by 1 by 1 gets radius 1.
    const float radius = 0.5f * std::max({size.x, size.y, size.z});
    const Vec3 at = part.position;
    const auto [low, high] = silhouette(at.x, at.z, radius, focal);
    const auto [under, over] = silhouette(at.y, at.z, radius, focal);
    // The offsets count from the middle of the screen, so 540 and 960 move them to the canvas
    // coordinates in which the widgets are placed.
    left = std::min(left, 540 + low);
    right = std::max(right, 540 + high);
    bottom = std::min(bottom, 960 + under);
    top = std::max(top, 960 + over);
  }
  auto rect = [this](const char* name) { return world.ui().find(name)->placedRect(); };
  EXPECT_GT(left, rect("butonIzquierda").x + rect("butonIzquierda").width);
  EXPECT_LT(right, rect("butonDerecha").x);
  EXPECT_LT(top, rect("estrellasActuals").y);
  EXPECT_GT(bottom, rect("seleccionado").y + rect("seleccionado").height);
}

// The end of Range is exclusive, so the indices run from 0 to kSkinCount - 1 and a new skin is
// covered without a change here.
INSTANTIATE_TEST_SUITE_P(Skins, RestingSkinTest, ::testing::Range(0, kSkinCount));

}  // namespace
}  // namespace content
