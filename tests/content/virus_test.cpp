// The virus rig as the controller and the contact rules use it, and the skins.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "content/virus/skins.h"
#include "content/virus/virus_rig.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/shape_mesh.h"
#include "engine/render/shape_set.h"
#include "game/actors/contolPlayer.h"
#include "game/menu/controlBicho.h"
#include "game/state/pref_keys.h"
#include "tests/content/content_test_support.h"
#include "tests/content/shape_listing.h"

namespace content::testing {
namespace {

using engine::SceneObject;
using engine::Vec3;

// Builds the virus rig in a test world and checks the object tree, colliders and camera that other
// code reaches by position. Each fixture test starts with a fresh rig: the base class supplies the
// world, rigObject is created in it, and buildVirusRig then fills that object, so the two members
// must stay in this order. The last two tests use the plain base fixture, one because a preference
// has to be set before the rig exists, the other because it needs skins without a rig.
class VirusRigTest : public ContentTest {
 protected:
  SceneObject& rigObject = world.createObject("rig");
  VirusRig rig = buildVirusRig(rigObject);
};

TEST_F(VirusRigTest, TheRigCarriesTheVirusAndTheCamera) {
  EXPECT_EQ(rigObject.name(), "virusICamara");
  EXPECT_NE(rigObject.get<engine::Body>(), nullptr);
  ASSERT_EQ(rigObject.childCount(), 2u);
  // The order of the children is part of the contract: the chosen-skin test below finds the virus
  // as child 0, not by name.
  EXPECT_EQ(rigObject.child(0), rig.virus);
  EXPECT_EQ(rigObject.child(1), rig.camara);
  EXPECT_EQ(rig.virus->name(), "virus");
  EXPECT_EQ(rig.camara->name(), "camara");
  EXPECT_NE(rig.virus->get<game::contolPlayer>(), nullptr);
  EXPECT_GT(rig.virus->require<game::contolPlayer>().speed, 0);
  EXPECT_GT(rig.virus->require<game::contolPlayer>().speedVirus, 0);
  EXPECT_NE(rig.camara->get<engine::Camera>(), nullptr);
}

TEST_F(VirusRigTest, TheVirusHasATriggerAndASlightlySmallerSolidBody) {
  const std::vector<ColliderShape> all = collidersIn(rigObject);
  ASSERT_EQ(all.size(), 2u) << "nothing else of the rig may touch the scene";
  // The listing may give the two colliders in either order, so the flag decides. If both or
  // neither were triggers, one of the two asserts below would stop the test.
  const ColliderShape& trigger = all[0].trigger ? all[0] : all[1];
  const ColliderShape& solid = all[0].trigger ? all[1] : all[0];
  ASSERT_TRUE(trigger.trigger);
  ASSERT_FALSE(solid.trigger);
  EXPECT_EQ(trigger.object, rig.virus);
  EXPECT_EQ(solid.object, rig.virus);
  const float outer = std::get<engine::Sphere>(trigger.shape).radius;
  const float inner = std::get<engine::Sphere>(solid.shape).radius;
  EXPECT_FLOAT_EQ(outer, kVirusTriggerRadius);
  EXPECT_LT(inner, outer);
  // With an outer radius of 1, the solid sphere must lie strictly between 0.7 and 1.
  EXPECT_GT(inner, outer * 0.7f);
}

TEST_F(VirusRigTest, TheLooksSitWhereTheControllerSwitchesThem) {
  SceneObject* looks = rig.virus->child(0)->child(0);
  ASSERT_NE(looks, nullptr);
  ASSERT_EQ(looks->childCount(), 2u);
  SceneObject* alive = looks->child(0);
  SceneObject* dead = looks->child(1);
  EXPECT_TRUE(alive->activeSelf());
  EXPECT_FALSE(dead->activeSelf());
  EXPECT_FALSE(listShapes(*dead).empty()) << "the dead look has a model";
  auto* display = alive->get<game::controlBicho>();
  ASSERT_NE(display, nullptr);
  EXPECT_EQ(display->bicho.size(), static_cast<std::size_t>(kSkinCount));
}

TEST_F(VirusRigTest, TheCameraLooksAlongTheRigsFlightTiltedSlightlyDown) {
  EXPECT_EQ(rig.camara->transform().localPosition(), Vec3(-23, 4, 0));
  // Turning the rig proves that the camera follows it. A camera still facing along world x would
  // score at most cos 35°, about 0.82, against the turned flight direction and miss the 0.95
  // limit.
  rigObject.transform().setRotation(engine::eulerDegrees(0, 35, 0));
  const Vec3 forward = rig.camara->transform().forward();
  const Vec3 flight = rigObject.transform().right();
  EXPECT_GT(glm::dot(forward, flight), 0.95f);
  // For a unit vector these bounds mean a downward tilt of roughly 3 to 20 degrees.
  EXPECT_LT(forward.y, -0.05f);
  EXPECT_GT(forward.y, -0.35f);
  EXPECT_GT(rig.camara->transform().up().y, 0.9f) << "not rolled";
}

TEST_F(ContentTest, TheChosenSkinShowsOnTheVirus) {
  // This must come before instantiate, because the skin is checked straight afterwards with no
  // frame run in between.
  prefs.setInt(game::keys::kBicho, 3);
  SceneObject& rig = world.instantiate(virusRigTemplate());
  SceneObject* alive = rig.child(0)->child(0)->child(0)->child(0);
  ASSERT_NE(alive, nullptr);
  ASSERT_EQ(alive->childCount(), 1u);
  EXPECT_EQ(alive->child(0)->name(), skinName(3));
  // Pins index 3 to a fixed name. The line above compares against skinName itself, so it would
  // still pass if the skins were reordered.
  EXPECT_EQ(skinName(3), "rey");
}

TEST_F(ContentTest, TheEightSkinsLookDifferentAndAreOnlyLooks) {
  const std::vector<engine::SceneTemplate> skins = skinTemplates();
  ASSERT_EQ(skins.size(), static_cast<std::size_t>(kSkinCount));
  std::set<std::string> names;
  std::set<std::string> looks;
  for (int i = 0; i < kSkinCount; ++i) {
    SCOPED_TRACE(std::string(skinName(i)));
    EXPECT_EQ(skins[static_cast<std::size_t>(i)].name, skinName(i));
    names.insert(std::string(skinName(i)));
    SceneObject& skin = world.instantiate(skins[static_cast<std::size_t>(i)]);
    // Only shape names and colours enter the signature, in listing order. Two skins that differ
    // just in position or size would count as the same.
    std::ostringstream signature;
    // Walks the whole tree, the root included, so a stray component on a nested part is found too.
    std::vector<SceneObject*> stack{&skin};
    while (!stack.empty()) {
      SceneObject* o = stack.back();
      stack.pop_back();
      for (const auto& component : o->components()) {
        const bool look = dynamic_cast<const engine::ShapeMesh*>(component.get()) != nullptr ||
                          dynamic_cast<const engine::ShapeSet*>(component.get()) != nullptr;
        EXPECT_TRUE(look) << o->name() << " carries something other than a look";
      }
      for (std::size_t c = 0; c < o->childCount(); ++c) stack.push_back(o->child(c));
    }
    const std::vector<ListedShape> shapes = listShapes(skin);
    ASSERT_FALSE(shapes.empty());
    for (const ListedShape& shape : shapes) {
      const engine::Colour c = shape.look.colour;
      signature << shape.name << ":" << c.r << "," << c.g << "," << c.b << ";";
      // Measures to the shape's position, not its outer edge: (2, 1, 0) is about 2.24 away and
      // fails whatever the shape's size.
      EXPECT_LT(glm::length(shape.position), 2.2f) << shape.name << " sticks out too far";
    }
    EXPECT_TRUE(looks.insert(signature.str()).second) << "looks like another skin";
    world.destroy(skin);
  }
  EXPECT_EQ(names.size(), static_cast<std::size_t>(kSkinCount));
  // Valid indices run from 0 to kSkinCount - 1; the nearest index beyond either end must give an
  // empty name.
  EXPECT_TRUE(skinName(kSkinCount).empty());
  EXPECT_TRUE(skinName(-1).empty());
}

}  // namespace
}  // namespace content::testing
