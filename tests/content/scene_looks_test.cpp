// What the scenes look like where it helps a player read them: each vehicle in its own colours,
// soft shadows under people and under the virus, glasses as frames the eyes show through, the
// lost virus apart from every floor, the fans' wind and the fumigator's spray and warning.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "content/palette.h"
#include "content/props/props.h"
#include "content/scenes/object_templates.h"
#include "content/vehicles/vehicles.h"
#include "content/virus/floor_shadow.h"
#include "content/virus/skins.h"
#include "engine/media/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/render/shape_mesh.h"
#include "game/actors/controlFumigador.h"
#include "tests/content/content_test_support.h"
#include "tests/content/shape_listing.h"

namespace content::testing {
namespace {

using engine::Colour;
using engine::SceneObject;
using engine::ShapeKind;
using engine::ShapeMesh;
using engine::Vec3;

/// How far a colour is from grey: its largest channel less its smallest.
float chroma(Colour c) {
  return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
}

float distance(Colour a, Colour b) {
  return std::hypot(a.r - b.r, a.g - b.g, a.b - b.b);
}

/// The look of the first shape named `name` in `root`'s subtree.
engine::ShapeMeshDef lookOf(SceneObject& root, const char* name) {
  const std::optional<ListedShape> found = shapeNamed(root, name);
  if (!found) throw std::runtime_error(std::string("no shape ") + name);
  return found->look;
}

struct VehicleCase {
  const char* name;
  std::size_t map;
};

constexpr VehicleCase kVehicles[] = {{"waitingRoom", 0}, {"bus", 1}, {"plane", 2}, {"metro", 3}};

class VehicleColoursTest : public ContentTest {};

TEST_F(VehicleColoursTest, EachVehiclesShellIsColouredAndItsOwn) {
  const std::vector<engine::SceneTemplate> vehicles = vehicleTemplates();
  std::vector<std::array<Colour, 3>> shells;
  for (const VehicleCase& v : kVehicles) {
    SCOPED_TRACE(v.name);
    SceneObject& copy = world.instantiate(vehicles.at(v.map));
    std::array<Colour, 3> shell{};
    std::size_t n = 0;
    for (const char* part : {"suelo", "paredIzquierda", "techo"}) {
      shell[n] = lookOf(copy, part).colour;
      EXPECT_GT(chroma(shell[n]), 0.08f) << part << " is grey";
      ++n;
    }
    // The floor is darker than the walls, so that people and their shadows stand out on it.
    EXPECT_LT(shell[0].r + shell[0].g + shell[0].b, shell[1].r + shell[1].g + shell[1].b - 0.6f);
    for (const auto& other : shells) {
      float apart = 0;
      for (std::size_t i = 0; i < 3; ++i) apart += distance(shell[i], other[i]);
      EXPECT_GT(apart, 0.2f) << "two vehicles look alike";
    }
    shells.push_back(shell);
  }
}

TEST_F(VehicleColoursTest, TheLostVirusStandsOutFromEveryFloor) {
  SceneObject& dead = world.createObject("muerto");
  buildDeadLook(dead);
  const Colour body = lookOf(dead, "cuerpo").colour;
  EXPECT_GT(chroma(body), 0.25f) << "a grey lost virus vanishes on a grey floor";
  const std::vector<engine::SceneTemplate> vehicles = vehicleTemplates();
  for (const VehicleCase& v : kVehicles) {
    SceneObject& copy = world.instantiate(vehicles.at(v.map));
    EXPECT_GT(distance(body, lookOf(copy, "suelo").colour), 0.45f) << v.name;
  }
  const std::vector<ListedShape> shapes = activeShapes(dead);
  ASSERT_FALSE(shapes.empty());
  for (const ListedShape& shape : shapes) EXPECT_GT(shape.look.rim, 0) << shape.name << " is not outlined like the living virus";
}

class PersonLooksTest : public ContentTest {
 protected:
  std::vector<engine::SceneTemplate> templates = objectTemplates();
};

TEST_F(PersonLooksTest, EveryPersonHasASoftShadowAtItsFeetAndAnOutline) {
  for (int i = 2; i <= 85; ++i) {
    SCOPED_TRACE("template " + std::to_string(i));
    SceneObject& root = world.instantiate(templates.at(static_cast<std::size_t>(i)));
    SceneObject* skeleton = root.child(0)->child(2);
    ASSERT_NE(skeleton, nullptr);
    // The skeleton's own shadow, not one further down (none is).
    const std::vector<ListedShape> shapes = activeShapes(*skeleton);
    const auto isShadow = [skeleton](const ListedShape& shape) {
      return shape.name == "sombra" && (shape.piece ? shape.object == skeleton : shape.object->parent() == skeleton);
    };
    ASSERT_EQ(std::count_if(shapes.begin(), shapes.end(), isShadow), 1);
    const ListedShape& blob = *std::find_if(shapes.begin(), shapes.end(), isShadow);
    EXPECT_EQ(blob.look.kind, ShapeKind::Blob);
    EXPECT_GT(blob.look.colour.a, 0.3f);
    EXPECT_LT(blob.look.colour.r + blob.look.colour.g + blob.look.colour.b, 0.1f) << "a shadow is dark";
    EXPECT_GT(blob.look.size.x, 8.0f) << "wider than the feet";
    // At the soles, whatever the figure's build: the lowest point of every other shape.
    float soles = 1e9f;
    for (const ListedShape& shape : shapes) {
      if (isShadow(shape)) continue;
      soles = std::min(soles, shape.position.y - 0.5f * shape.look.size.y);
      EXPECT_GT(shape.look.rim, 0) << shape.name << " has no outline";
    }
    EXPECT_NEAR(blob.position.y, soles, 0.4f);
    // A piece has no collider; a shadow object must carry none either.
    EXPECT_TRUE(blob.piece || blob.object->get<engine::Collider>() == nullptr) << "a shadow is never hit";
  }
}

TEST_F(PersonLooksTest, GlassesAreThinFramesThatLeaveTheEyesInView) {
  int wearers = 0;
  for (int i = 2; i <= 85; ++i) {
    SceneObject& root = world.instantiate(templates.at(static_cast<std::size_t>(i)));
    SceneObject* left = root.findInSubtree("gafaIzquierda");
    if (!left) continue;
    ++wearers;
    SCOPED_TRACE("template " + std::to_string(i));
    const std::optional<ListedShape> eye = shapeNamed(root, "ojoIzquierdo");
    ASSERT_TRUE(eye);
    const Vec3 eyeAt = eye->position;
    const std::vector<ListedShape> frame = activeShapes(*left);
    ASSERT_GE(frame.size(), 4u) << "a rim round the lens";
    Vec3 low{1e9f}, high{-1e9f};
    for (const ListedShape& bar : frame) {
      Vec3 size = bar.look.size;
      std::sort(&size.x, &size.x + 3);
      EXPECT_LE(size.y, 0.3f) << bar.name << " is a plate, not a bar";
      const Vec3 at = bar.position;
      low = glm::min(low, at);
      high = glm::max(high, at);
      // No bar lies across the eye seen from in front.
      EXPECT_GT(glm::length(Vec3{at.x - eyeAt.x, at.y - eyeAt.y, 0}), 0.5f) << bar.name;
    }
    EXPECT_LT(low.x, eyeAt.x);
    EXPECT_GT(high.x, eyeAt.x);
    EXPECT_LT(low.y, eyeAt.y);
    EXPECT_GT(high.y, eyeAt.y) << "the frame goes round the eye";
  }
  EXPECT_GT(wearers, 2);
}

class FloorShadowTest : public ContentTest {
 protected:
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.runFrame(engine::FrameInput{.realSeconds = 1.0 / 60.0});
  }
  SceneObject& addFloor() {
    SceneObject& floor = world.createObject("suelo");
    floor.transform().setPosition({0, -40, 0});
    floor.add<ShapeMesh>(engine::ShapeMeshDef{.size = {200, 4, 200}});
    return floor;
  }
};

TEST_F(FloorShadowTest, TheBlobLiesOnTheFloorUnderTheCasterAndFadesAsItRises) {
  addFloor();
  SceneObject& caster = world.createObject("virus");
  caster.transform().setPosition({12, -30, -7});
  caster.transform().setRotation(engine::eulerDegrees(30, 70, 10));
  SceneObject& shadow = addFloorShadow(caster);
  step();
  const ShapeMesh& blob = shadow.require<ShapeMesh>();
  EXPECT_EQ(blob.kind(), ShapeKind::Blob);
  Vec3 at = shadow.transform().position();
  EXPECT_NEAR(at.x, 12, 1e-4f);
  EXPECT_NEAR(at.z, -7, 1e-4f);
  EXPECT_NEAR(at.y, -38, 0.2f) << "on the floor's top, not its centre";
  EXPECT_GT(shadow.transform().up().y, 0.9999f) << "flat on the floor however the caster spins";
  const float lowAlpha = blob.colour().a;
  const float lowWidth = shadow.transform().lossyScale().x;

  caster.transform().setPosition({-20, 20, 3});
  step();
  at = shadow.transform().position();
  EXPECT_NEAR(at.x, -20, 1e-4f);
  EXPECT_NEAR(at.y, -38, 0.2f);
  EXPECT_LT(blob.colour().a, lowAlpha) << "fainter high up";
  EXPECT_GT(blob.colour().a, 0) << "but still there";
  EXPECT_GT(shadow.transform().lossyScale().x, lowWidth) << "and softer, wider";
}

// The blob is placed again only when its caster's placement changes: frames of rest leave it, and
// a caster carried by what it hangs from (the virus riding a walker) is followed all the same.
TEST_F(FloorShadowTest, AfterFramesAtRestTheBlobFollowsACasterMovedItselfOrByItsParent) {
  addFloor();
  SceneObject& rider = world.createObject("walker");
  SceneObject& caster = rider.createChild("virus");
  caster.transform().setLocalPosition({5, 10, 0});
  SceneObject& shadow = addFloorShadow(caster);
  step(5);
  EXPECT_NEAR(shadow.transform().position().x, 5, 1e-4f);
  const float restingAlpha = shadow.require<ShapeMesh>().colour().a;

  rider.transform().setPosition({30, 0, -4});
  step();
  EXPECT_NEAR(shadow.transform().position().x, 35, 1e-4f) << "carried along by the caster's parent";
  EXPECT_NEAR(shadow.transform().position().z, -4, 1e-4f);
  step(5);
  caster.transform().setLocalPosition({5, 40, 0});
  step();
  EXPECT_NEAR(shadow.transform().position().y, -38, 0.2f);
  EXPECT_LT(shadow.require<ShapeMesh>().colour().a, restingAlpha) << "risen with the caster, so fainter";
}

TEST_F(FloorShadowTest, WithNoFloorNothingIsDrawnUntilOneIsBuilt) {
  SceneObject& caster = world.createObject("virus");
  SceneObject& shadow = addFloorShadow(caster);
  step(3);
  EXPECT_FLOAT_EQ(shadow.require<ShapeMesh>().colour().a, 0);
  addFloor();
  step();
  EXPECT_GT(shadow.require<ShapeMesh>().colour().a, 0);
  EXPECT_NEAR(shadow.transform().position().y, -38, 0.2f);
}

class PropLooksTest : public ContentTest {};

TEST_F(PropLooksTest, AFansWindIsSeenBlowingThroughItsZone) {
  SceneObject& fan = world.instantiate(wallFan("VientoIzquierda"));
  const auto* gust = fan.findInSubtree("corriente")->get<engine::ParticleSystem>();
  ASSERT_NE(gust, nullptr);
  EXPECT_TRUE(gust->isPlaying()) << "a fan always blows";
  EXPECT_GT(gust->look.streakLength, gust->look.size) << "streaks, not dots";
  EXPECT_GT(gust->object().transform().up().z, 0.999f) << "along the fan's +z, as its wind zone";
  EXPECT_NEAR(gust->look.speed * gust->look.lifetimeSeconds, kWindReach, 2.0f) << "across the whole zone";
  EXPECT_GT(gust->look.colour.a, 0.4f);
  // From in front: blades and a guard on the housing's face.
  int blades = 0, guard = 0;
  for (const ListedShape& shape : activeShapes(fan)) {
    const std::string& name = shape.name;
    blades += name.rfind("aspa", 0) == 0;
    guard += name.rfind("aro", 0) == 0;
  }
  EXPECT_GE(blades, 3);
  EXPECT_GE(guard, 8);
}

TEST_F(PropLooksTest, TheFumigatorIsMarkedAndItsSprayShowsOnlyWhileItSprays) {
  SceneObject& root = world.instantiate(ceilingFumigator());
  auto* script = root.get<game::controlFumigador>();
  ASSERT_NE(script, nullptr);
  SceneObject& spray = *script->fumigador;
  // Marked while off: a red canister and black and yellow bands hanging under the housing.
  const engine::ShapeMeshDef canister = lookOf(root, "bote");
  EXPECT_GT(canister.colour.r, 0.7f);
  EXPECT_LT(canister.colour.g, 0.35f);
  EXPECT_EQ(lookOf(root, "bandaAviso").colour, palette::kWarningYellow);
  EXPECT_EQ(lookOf(root, "carcasa").colour, palette::kWarningYellow);
  EXPECT_FALSE(spray.activeInHierarchy());
  // The lamps belong to the spray: lit only while it is on.
  for (const char* lamp : {"pilotoIzquierdo", "pilotoDerecho"}) {
    const std::optional<ListedShape> shape = shapeNamed(spray, lamp);
    ASSERT_TRUE(shape) << lamp;
    EXPECT_EQ(shape->object, &spray) << lamp << " is not the spray's own";
  }
  const engine::ParticleLook& look = script->particle->look;
  EXPECT_GT(look.colour.a, 0.6f) << "a spray that is clearly seen";
  EXPECT_GT(look.streakLength, 0);
  EXPECT_GE(look.speed * look.lifetimeSeconds, kSprayReach - 3) << "down the whole reach";
}

}  // namespace
}  // namespace content::testing
