#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/prefs/memory_pref_store.h"
#include "engine/render/scene_gatherer.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

class GatherTest : public ::testing::Test {
 protected:
  SceneObject& shape(const char* name, ShapeKind kind, Vec3 at, Colour colour = {1, 0, 0, 1}, SceneObject* parent = nullptr) {
    SceneObject& o = parent ? parent->createChild(name) : world.createObject(name);
    o.transform().setLocalPosition(at);
    o.add<ShapeMesh>(ShapeMeshDef{.kind = kind, .center = {0, 1, 0}, .size = {2, 2, 2}, .colour = colour});
    return o;
  }
  std::size_t opaque(ShapeKind kind) const { return scene.opaque[static_cast<std::size_t>(kind)].size(); }
  bool changed(ShapeKind kind) const { return scene.opaqueChanged[static_cast<std::size_t>(kind)]; }

  MemoryPrefStore prefs;
  World world{WorldConfig{.prefs = &prefs}};
  SceneGatherer gatherer;
  GatheredScene scene;
};

TEST_F(GatherTest, CollectsActiveShapesByKindTheFirstActiveCameraAndWidgetsInOrder) {
  SceneObject& hidden = world.createObject("hidden");
  hidden.add<Camera>(CameraDef{.fieldOfViewDegrees = 30});
  shape("underHidden", ShapeKind::Box, {0, 0, 0}, {1, 0, 0, 1}, &hidden);
  hidden.setActive(false);
  SceneObject& camera = world.createObject("camera");
  camera.transform().setPosition({0, 5, -10});
  camera.add<Camera>(CameraDef{.fieldOfViewDegrees = 50});
  world.createObject("second").add<Camera>();
  shape("a", ShapeKind::Box, {1, 0, 0});
  shape("b", ShapeKind::Sphere, {2, 0, 0});
  shape("c", ShapeKind::Box, {3, 0, 0});
  shape("invisible", ShapeKind::Box, {4, 0, 0}, {1, 1, 1, 0});
  SceneObject& canvas = world.createObject("canvas");
  canvas.createChild("first").add<Text>();
  canvas.createChild("second").add<Text>();

  gatherer.gather(world, scene);
  ASSERT_TRUE(scene.camera);
  EXPECT_FLOAT_EQ(scene.camera->def.fieldOfViewDegrees, 50);
  EXPECT_EQ(scene.camera->position, (Vec3{0, 5, -10}));
  EXPECT_EQ(opaque(ShapeKind::Box), 2u);
  EXPECT_EQ(opaque(ShapeKind::Sphere), 1u);
  EXPECT_EQ(opaque(ShapeKind::Capsule), 0u);
  // Scene order within a kind, and the shape's centre offset applied.
  EXPECT_FLOAT_EQ(scene.opaque[0][0].position[0], 1);
  EXPECT_FLOAT_EQ(scene.opaque[0][0].position[1], 1);
  EXPECT_FLOAT_EQ(scene.opaque[0][1].position[0], 3);
  ASSERT_EQ(scene.widgets.size(), 2u);
  EXPECT_EQ(scene.widgets[0]->name(), "first");
  EXPECT_EQ(scene.widgets[1]->name(), "second");
}

TEST_F(GatherTest, AStillSceneKeepsItsInstancesAndAChangeIsSeen) {
  SceneObject& mover = shape("mover", ShapeKind::Box, {0, 0, 0});
  shape("still", ShapeKind::Cylinder, {5, 0, 0});
  SceneObject& doomed = shape("doomed", ShapeKind::Cylinder, {6, 0, 0});
  gatherer.gather(world, scene);
  EXPECT_TRUE(changed(ShapeKind::Box));

  gatherer.gather(world, scene);
  EXPECT_FALSE(changed(ShapeKind::Box));
  EXPECT_FALSE(changed(ShapeKind::Cylinder));

  mover.transform().setPosition({7, 0, 0});
  gatherer.gather(world, scene);
  EXPECT_TRUE(changed(ShapeKind::Box));
  EXPECT_FALSE(changed(ShapeKind::Cylinder));
  EXPECT_FLOAT_EQ(scene.opaque[0][0].position[0], 7);

  mover.get<ShapeMesh>()->setColour({0, 1, 0, 1});
  gatherer.gather(world, scene);
  EXPECT_TRUE(changed(ShapeKind::Box));
  EXPECT_FLOAT_EQ(scene.opaque[0][0].colour[1], 1);

  doomed.setActive(false);
  gatherer.gather(world, scene);
  EXPECT_TRUE(changed(ShapeKind::Cylinder));
  EXPECT_EQ(opaque(ShapeKind::Cylinder), 1u);
}

TEST_F(GatherTest, SeeThroughShapesComeFarthestFirst) {
  world.createObject("camera").add<Camera>();
  shape("near", ShapeKind::Box, {0, 0, 5}, {0, 0, 1, 0.5f});
  shape("far", ShapeKind::Sphere, {0, 0, 50}, {0, 1, 0, 0.5f});
  shape("middle", ShapeKind::Box, {0, 0, 20}, {1, 0, 0, 0.5f});
  gatherer.gather(world, scene);
  ASSERT_EQ(scene.seeThrough.size(), 3u);
  EXPECT_EQ(scene.seeThrough[0].kind, ShapeKind::Sphere);
  EXPECT_FLOAT_EQ(scene.seeThrough[1].instance.position[2], 20);
  EXPECT_FLOAT_EQ(scene.seeThrough[2].instance.position[2], 5);
  EXPECT_EQ(opaque(ShapeKind::Box), 0u);
}

TEST(ShapeInstanceTest, PlacementCombinesTheObjectAndTheShape) {
  const ShapeInstance i = shapeInstance(ShapeMeshDef{.kind = ShapeKind::Capsule, .center = {1, 0, 0}, .size = {1, 5, 1}},
                                        {10, 0, 0}, axisAngleDegrees({0, 1, 0}, 90), {2, 2, 2});
  // A turn of 90 degrees about y carries +x to -z; the object's scale doubles the offset.
  EXPECT_NEAR(i.position[0], 10, 1e-5f);
  EXPECT_NEAR(i.position[2], -2, 1e-5f);
  EXPECT_NEAR(i.position[3], 4, 1e-5f) << "cap offset (5 - 1) / 2, scaled";
  EXPECT_NEAR(i.scale[0], 2, 1e-5f);
  EXPECT_NEAR(i.scale[1], 2, 1e-5f);
}

}  // namespace
}  // namespace engine
