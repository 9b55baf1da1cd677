/*
 * Builds small worlds, runs a SceneGatherer over them and checks the GatheredScene it fills: the
 * camera, opaque instances by shape kind, see-through shapes, shadows and widgets. The gatherer
 * keeps state between calls, so many tests gather, change something and gather again into the same
 * scene, watching the flag that tells whether a kind's instances changed. The parameterised test
 * holds that kept state against a new gatherer's result for a list of changes. The last test
 * checks the placement arithmetic of a single instance without a world.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>

#include "engine/core/world.h"
#include "engine/media/particle_system.h"
#include "engine/prefs/memory_pref_store.h"
#include "engine/render/scene_gatherer.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

class GatherTest : public ::testing::Test {
 protected:
  // The shape's centre sits 1 above its object, so an object at y 0 yields an instance at y 1. The
  // position is local: under a parent it is relative to that parent.
  SceneObject& shape(const char* name, ShapeKind kind, Vec3 at, Colour colour = {1, 0, 0, 1}, SceneObject* parent = nullptr) {
    SceneObject& o = parent ? parent->createChild(name) : world.createObject(name);
    o.transform().setLocalPosition(at);
    o.add<ShapeMesh>(ShapeMeshDef{.kind = kind, .center = {0, 1, 0}, .size = {2, 2, 2}, .colour = colour});
    return o;
  }
  std::size_t opaque(ShapeKind kind) const { return scene.opaque[static_cast<std::size_t>(kind)].size(); }
  // Describes the latest gather only, so it must be read before the next one.
  bool changed(ShapeKind kind) const { return scene.opaqueChanged[static_cast<std::size_t>(kind)]; }

  // Declared ahead of the world, which is given a pointer to it; members are destroyed in reverse
  // order, so the store outlives the world.
  MemoryPrefStore prefs;
  World world{WorldConfig{.prefs = &prefs}};
  SceneGatherer gatherer;
  GatheredScene scene;
};

TEST_F(GatherTest, CollectsActiveShapesByKindTheFirstActiveCameraAndWidgetsInOrder) {
  SceneObject& hidden = world.createObject("hidden");
  // This camera comes first in the scene but is switched off with its object, so the gather has to
  // pass over it and find the one of 50 degrees.
  hidden.add<Camera>(CameraDef{.fieldOfViewDegrees = 30});
  // Its own object stays active; it must be left out because its parent is not.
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
  // Boxes "a" and "c" only: the one under the hidden parent and the one of alpha 0 are not
  // gathered.
  EXPECT_EQ(opaque(ShapeKind::Box), 2u);
  EXPECT_EQ(opaque(ShapeKind::Sphere), 1u);
  EXPECT_EQ(opaque(ShapeKind::Capsule), 0u);
  // Scene order within a kind, and the shape's centre offset applied.
  EXPECT_FLOAT_EQ(scene.opaque[0][0].position[0], 1);
  // The object is at y 0 and the shape's centre offset adds 1.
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
  // The first gather goes from no boxes to one, which counts as a change.
  EXPECT_TRUE(changed(ShapeKind::Box));

  // Nothing happened in between, so both flags must drop; a flag that stayed set would hide the
  // differences checked below.
  gatherer.gather(world, scene);
  EXPECT_FALSE(changed(ShapeKind::Box));
  EXPECT_FALSE(changed(ShapeKind::Cylinder));

  mover.transform().setPosition({7, 0, 0});
  gatherer.gather(world, scene);
  EXPECT_TRUE(changed(ShapeKind::Box));
  // The flags are kept by kind: moving a box must not mark the cylinders.
  EXPECT_FALSE(changed(ShapeKind::Cylinder));
  EXPECT_FLOAT_EQ(scene.opaque[0][0].position[0], 7);

  // A colour change leaves the transform alone, so watching transforms would not be enough to
  // notice it.
  mover.require<ShapeMesh>().setColour({0, 1, 0, 1});
  gatherer.gather(world, scene);
  EXPECT_TRUE(changed(ShapeKind::Box));
  EXPECT_FLOAT_EQ(scene.opaque[0][0].colour[1], 1);

  doomed.setActive(false);
  gatherer.gather(world, scene);
  EXPECT_TRUE(changed(ShapeKind::Cylinder));
  // Hiding one of the two cylinders must also take its instance out, not merely set the flag.
  EXPECT_EQ(opaque(ShapeKind::Cylinder), 1u);
}

// The shapes are made near, far, middle, so neither creation order nor its reverse passes. The
// sphere has to sort among the boxes, which is why see-through shapes form one list with a kind on
// each entry.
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

// Blobs have a list of their own: alpha 1 does not make one opaque, and alpha 0.4 does not put it
// among the see-through shapes.
TEST_F(GatherTest, BlobsAreGatheredApartWhateverTheirAlpha) {
  world.createObject("camera").add<Camera>();
  shape("shadow", ShapeKind::Blob, {0, 0, 30}, {0, 0, 0, 1});
  shape("glass", ShapeKind::Box, {0, 0, 10}, {0, 0, 1, 0.5f});
  shape("faintShadow", ShapeKind::Blob, {0, 0, 20}, {0, 0, 0, 0.4f});
  shape("hiddenShadow", ShapeKind::Blob, {0, 0, 5}, {0, 0, 0, 0});
  gatherer.gather(world, scene);
  EXPECT_EQ(opaque(ShapeKind::Blob), 0u) << "a blob drawn opaque would show its rim as a hard disc";
  ASSERT_EQ(scene.shadows.size(), 2u) << "a blob of alpha 0 is hidden like any shape";
  EXPECT_FLOAT_EQ(scene.shadows[0].position[2], 30) << "in scene order";
  EXPECT_FLOAT_EQ(scene.shadows[1].colour[3], 0.4f);
  ASSERT_EQ(scene.seeThrough.size(), 1u);
  EXPECT_EQ(scene.seeThrough[0].kind, ShapeKind::Box);
}

TEST_F(GatherTest, ARimIsCarriedByTheInstanceAndAChangeOfItIsSeen) {
  SceneObject& ball = shape("ball", ShapeKind::Sphere, {0, 0, 0});
  shape("wall", ShapeKind::Sphere, {5, 0, 0});
  ball.require<ShapeMesh>().setRim(0.7f);
  // Reads the scene when called and returns a copy of the list, so each call after a gather sees
  // that gather's instances.
  auto spheres = [this] { return scene.opaque[static_cast<std::size_t>(ShapeKind::Sphere)]; };
  gatherer.gather(world, scene);
  ASSERT_EQ(opaque(ShapeKind::Sphere), 2u);
  // The rim travels in the fourth component of the scale, beside the three that size the shape.
  EXPECT_FLOAT_EQ(spheres()[0].scale[3], 0.7f);
  EXPECT_FLOAT_EQ(spheres()[1].scale[3], 0.0f) << "no rim unless asked for";
  gatherer.gather(world, scene);
  EXPECT_FALSE(changed(ShapeKind::Sphere));
  ball.require<ShapeMesh>().setRim(0.2f);
  gatherer.gather(world, scene);
  EXPECT_TRUE(changed(ShapeKind::Sphere));
  EXPECT_FLOAT_EQ(spheres()[0].scale[3], 0.2f);
}

TEST_F(GatherTest, StreakParticlesAreCapsulesAlongTheirFlight) {
  // An emitter turned so that its up axis is world +z, spraying a narrow cone.
  SceneObject& fan = world.createObject("fan");
  // Turning 90 degrees about x carries +y to +z.
  fan.transform().setRotation(eulerDegrees(90, 0, 0));
  fan.add<ParticleSystem>(ParticleDef{.look = {.colour = {1, 1, 1, 0.5f},
                                              .ratePerSecond = 50,
                                              .lifetimeSeconds = 1,
                                              .speed = 10,
                                              .spreadDegrees = 5,
                                              .size = 0.3f,
                                              .streakLength = 2},
                                     .playOnEnable = true});
  // Half a second at 50 particles a second makes about 25, and with a lifetime of one second none
  // has died yet; the check for more than 5 leaves plenty of room.
  for (int i = 0; i < 30; ++i) world.runFrame(FrameInput{.realSeconds = 1.0 / 60.0});
  gatherer.gather(world, scene);
  ASSERT_GT(scene.seeThrough.size(), 5u);
  for (const SeeThroughShape& s : scene.seeThrough) {
    ASSERT_EQ(s.kind, ShapeKind::Capsule);
    // The instance stores x, y, z, w while the quaternion's constructor takes w first, so element
    // 3 leads.
    const Quat turn{s.instance.rotation[3], s.instance.rotation[0], s.instance.rotation[1], s.instance.rotation[2]};
    // A capsule's long axis is its local y, so turning +y gives the direction in which the streak
    // lies.
    const Vec3 along = turn * Vec3{0, 1, 0};
    const Vec3 at{s.instance.position[0], s.instance.position[1], s.instance.position[2]};
    // The cosine of 5 degrees is about 0.996, so even a particle at the edge of the cone passes
    // 0.99.
    EXPECT_GT(along.z, 0.99f) << "a streak lies along the wind, not across it";
    // The emitter is at the origin, so a particle's position is also its direction of flight. Very
    // close in, that direction is poorly defined, and at zero length it could not be normalised.
    if (glm::length(at) > 0.5f) {
      EXPECT_GT(glm::dot(along, glm::normalize(at)), 0.999f) << "and along its own path";
    }
    // Its capsule is the particle's width and the streak's length more.
    EXPECT_NEAR(s.instance.scale[0], 0.3f, 1e-5f);
    EXPECT_NEAR(s.instance.scale[1], 0.3f, 1e-5f) << "the caps keep the width";
    // Holds each cap's distance from the middle, half the streak length: 2 / 2 = 1.
    EXPECT_NEAR(s.instance.position[3], 1.0f, 1e-5f) << "the caps sit a streak's length apart";
  }
}

/// What a gather found, as bytes where it is data, to compare two gathers exactly.
void expectSameScene(const GatheredScene& kept, const GatheredScene& fresh) {
  // An ASSERT leaves only this helper, not the test that called it. The size checks must come
  // before the loops, which index both scenes by the size of the kept one.
  ASSERT_EQ(kept.camera.has_value(), fresh.camera.has_value());
  if (kept.camera) {
    EXPECT_EQ(kept.camera->position, fresh.camera->position);
    EXPECT_FLOAT_EQ(kept.camera->def.fieldOfViewDegrees, fresh.camera->def.fieldOfViewDegrees);
  }
  for (std::size_t kind = 0; kind < kShapeKindCount; ++kind) {
    ASSERT_EQ(kept.opaque[kind].size(), fresh.opaque[kind].size()) << "kind " << kind;
    // An empty vector may return a null data pointer, which memcmp must not be given even for zero
    // bytes.
    if (kept.opaque[kind].empty()) continue;
    // Comparing bytes is stricter than comparing floats: 0 and -0 differ here, so the kept path
    // has to compute an instance exactly as a full walk does.
    EXPECT_EQ(std::memcmp(kept.opaque[kind].data(), fresh.opaque[kind].data(), kept.opaque[kind].size() * sizeof(ShapeInstance)), 0)
        << "kind " << kind;
  }
  ASSERT_EQ(kept.seeThrough.size(), fresh.seeThrough.size());
  for (std::size_t i = 0; i < kept.seeThrough.size(); ++i) {
    EXPECT_EQ(kept.seeThrough[i].kind, fresh.seeThrough[i].kind);
    EXPECT_EQ(std::memcmp(&kept.seeThrough[i].instance, &fresh.seeThrough[i].instance, sizeof(ShapeInstance)), 0);
  }
  ASSERT_EQ(kept.shadows.size(), fresh.shadows.size());
  for (std::size_t i = 0; i < kept.shadows.size(); ++i) {
    EXPECT_EQ(std::memcmp(&kept.shadows[i], &fresh.shadows[i], sizeof(ShapeInstance)), 0);
  }
  // Both gathers ran over the same world, so the same widgets must appear as the same pointers in
  // the same order.
  EXPECT_EQ(kept.widgets, fresh.widgets);
}

/// A change made between two frames, which a gatherer that keeps what it found must see as a
/// new gatherer (one that walks the whole scene) does.
struct SceneChange {
  // Becomes part of the test's name, so it has to be unique in the list and made of letters,
  // digits and underscores.
  const char* name;
  // Gets nothing but the world, so a change finds its objects by the names the test gave them.
  std::function<void(World&)> apply;
};

// GatherTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class KeptGatherTest : public GatherTest, public ::testing::WithParamInterface<SceneChange> {};

// Both results come from one world in one state, so any difference is due to what the first
// gatherer kept.
TEST_P(KeptGatherTest, AfterTheChangeTheKeptGatherIsWhatAWalkFinds) {
  world.createObject("camera").add<Camera>(CameraDef{.fieldOfViewDegrees = 40});
  SceneObject& group = world.createObject("group");
  for (int i = 0; i < 4; ++i) shape("box", ShapeKind::Box, {static_cast<float>(i), 0, 0}, {1, 0, 0, 1}, &group);
  shape("ball", ShapeKind::Sphere, {0, 3, 0});
  shape("glass", ShapeKind::Cylinder, {0, 0, 9}, {0, 0, 1, 0.5f});
  world.createObject("lateCamera");
  world.createObject("label").add<Text>();
  world.createObject("spray").add<ParticleSystem>(
      ParticleDef{.look = {.colour = {1, 1, 1, 0.5f}, .ratePerSecond = 10}, .playOnEnable = true});
  world.createObject("other");
  // Gathers twice before the change, so that the gatherer already holds the scene and has also met
  // it unchanged.
  gatherer.gather(world, scene);
  gatherer.gather(world, scene);

  GetParam().apply(world);
  world.runFrame(FrameInput{});  // destruction and particle time happen in a frame
  gatherer.gather(world, scene);
  // Starts with nothing kept, so its result depends on the world alone.
  SceneGatherer walker;
  GatheredScene fresh;
  walker.gather(world, fresh);
  expectSameScene(scene, fresh);
}

// The result of the lookup is dereferenced at once, so the name must belong to an object that the
// test has built.
SceneObject& named(World& world, const char* name) { return *world.findByName(name); }

// The rows rely on the scene built in the test above: "group" has four opaque boxes as children 0
// to 3, "ball" is an opaque sphere, "glass" is see-through, "spray" is a playing emitter and
// "other" starts with no components. Changing that scene can leave a row testing nothing.
const SceneChange kSceneChanges[] = {
    {"ShapeAddedToALiveObject",
     [](World& w) { named(w, "other").add<ShapeMesh>(ShapeMeshDef{.kind = ShapeKind::Box}); }},
    {"CameraAddedBeforeTheFirst", [](World& w) { named(w, "group").add<Camera>(CameraDef{.fieldOfViewDegrees = 70}); }},
    {"WidgetAddedToALiveObject", [](World& w) { named(w, "other").add<Text>(); }},
    {"EmitterAddedToALiveObject",
     [](World& w) {
       named(w, "other").add<ParticleSystem>(ParticleDef{.look = {.colour = {0, 1, 0, 0.5f}}, .playOnEnable = true});
     }},
    {"ObjectMadeAtTheRoot", [](World& w) { w.createObject("new").add<ShapeMesh>(); }},
    {"ObjectDestroyed", [](World& w) { w.destroy(*named(w, "group").child(1)); }},
    {"SubtreeHidden", [](World& w) { named(w, "group").setActive(false); }},
    {"ShapeDisabled", [](World& w) { named(w, "ball").require<ShapeMesh>().setEnabled(false); }},
    {"ShapeMovedUnderAnother", [](World& w) { named(w, "ball").setParent(named(w, "group").child(0)); }},
    {"ParentMoved", [](World& w) { named(w, "group").transform().setPosition({0, 0, 5}); }},
    {"OpaqueTurnedSeeThrough", [](World& w) { named(w, "group").child(2)->require<ShapeMesh>().setColour({1, 0, 0, 0.3f}); }},
    {"SeeThroughTurnedOpaque", [](World& w) { named(w, "glass").require<ShapeMesh>().setColour({0, 0, 1, 1}); }},
    {"ShapeFadedOut", [](World& w) { named(w, "group").child(0)->require<ShapeMesh>().setColour({1, 0, 0, 0}); }},
    {"EmitterStopped", [](World& w) { named(w, "spray").require<ParticleSystem>().stop(); }},
    {"RimLit", [](World& w) { named(w, "ball").require<ShapeMesh>().setRim(0.5f); }},
};

// Names each instance after its change, such as
// AfterTheChangeTheKeptGatherIsWhatAWalkFinds/RimLit, instead of a bare index.
INSTANTIATE_TEST_SUITE_P(Changes, KeptGatherTest, ::testing::ValuesIn(kSceneChanges),
                         [](const ::testing::TestParamInfo<SceneChange>& param) { return param.param.name; });

// An optional builds its value in its own storage, so each new World has the address of the one
// before. A gatherer that told worlds apart by address alone would go on using what it kept from
// the destroyed one.
TEST(KeptGatherWorldTest, ANewWorldInTheSamePlaceIsWalkedAgain) {
  MemoryPrefStore prefs;
  std::optional<World> world;
  SceneGatherer gatherer;
  GatheredScene scene;
  // Both worlds hold one shape and differ only in its x, so a matching count alone cannot pass for
  // a fresh walk.
  for (const float x : {1.0f, 2.0f}) {
    world.emplace(WorldConfig{.prefs = &prefs});
    SceneObject& o = world->createObject("shape");
    o.transform().setPosition({x, 0, 0});
    o.add<ShapeMesh>();
    gatherer.gather(*world, scene);
    ASSERT_EQ(scene.opaque[0].size(), 1u);
    EXPECT_FLOAT_EQ(scene.opaque[0][0].position[0], x);
  }
  world.reset();
  world.emplace(WorldConfig{.prefs = &prefs});
  gatherer.gather(*world, scene);
  // With no shapes to overwrite the old list, the gatherer has to clear it.
  EXPECT_TRUE(scene.opaque[0].empty()) << "an empty world after one that had shapes";
}

TEST(ShapeInstanceTest, PlacementCombinesTheObjectAndTheShape) {
  // The centre (1, 0, 0) doubles to 2, turns to (0, 0, -2) and is added to (10, 0, 0), giving (10,
  // 0, -2).
  const ShapeInstance i = shapeInstance(ShapeMeshDef{.kind = ShapeKind::Capsule, .center = {1, 0, 0}, .size = {1, 5, 1}},
                                        {10, 0, 0}, axisAngleDegrees({0, 1, 0}, 90), {2, 2, 2});
  // A turn of 90 degrees about y carries +x to -z; the object's scale doubles the offset.
  EXPECT_NEAR(i.position[0], 10, 1e-5f);
  EXPECT_NEAR(i.position[2], -2, 1e-5f);
  EXPECT_NEAR(i.position[3], 4, 1e-5f) << "cap offset (5 - 1) / 2, scaled";
  EXPECT_NEAR(i.scale[0], 2, 1e-5f);
  // The capsule's height of 5 does not appear in the scale, where y is the width 1 doubled; the
  // height is carried by the cap offset.
  EXPECT_NEAR(i.scale[1], 2, 1e-5f);
}

}  // namespace
}  // namespace engine
