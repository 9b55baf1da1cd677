// The vehicles against their seat lists: every seat place lies on a seat's cushion, standing
// and aisle places on clear floor (walkers along their whole patrol), ceiling places under the
// ceiling, fans inside the bus; the virus starts inside the bounds and clear of the body; a
// virus perched on anyone the builder can place orbits without touching the body (the vehicle's
// or the person's own); and one riding the staff keeps to the head and leaves it cleanly.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <type_traits>
#include <variant>

#include "content/people/people.h"
#include "content/props/props.h"
#include "content/scenes/object_templates.h"
#include "content/vehicles/vehicles.h"
#include "content/virus/virus_rig.h"
#include "engine/media/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/overlap.h"
#include "engine/render/shape_mesh.h"
#include "game/level/controlAvion.h"
#include "game/level/controlBus.h"
#include "game/level/controlMapa.h"
#include "game/level/controlMetro.h"
#include "game/state/tags.h"
#include "tests/content/content_test_support.h"
#include "tests/content/shape_listing.h"

namespace content::testing {
namespace {

using engine::SceneObject;
using engine::Vec3;
using game::controlPosicion;

// The values index vehicleTemplates() and are also the map numbers passed to crearMapa(), so
// neither the order nor the numbers can change on their own.
enum class Map { Tutorial = 0, Bus = 1, Plane = 2, Metro = 3 };

// A place's position in the returned list is its seat code, which the tests below use as an index.
// The tutorial has no list and gives an empty one.
std::vector<controlPosicion> placesOf(Map map) {
  switch (map) {
    case Map::Bus: return game::controlBus().posicionBus();
    case Map::Plane: return game::controlAvion().posicionAvion();
    case Map::Metro: return game::controlMetro().posicionMetro();
    case Map::Tutorial: break;
  }
  return {};
}

const char* nameOf(Map map) {
  switch (map) {
    case Map::Tutorial: return "tutorial";
    case Map::Bus: return "bus";
    case Map::Plane: return "plane";
    case Map::Metro: return "metro";
  }
  return "?";
}

Vec3 positionOf(const controlPosicion& p) {
  return {p.getsetPX(), p.getsetPY(), p.getsetPZ()};
}
engine::Quat rotationOf(const controlPosicion& p) {
  return engine::eulerDegrees(p.getsetRX(), p.getsetRY(), p.getsetRZ());
}

/// A range of seat codes and the templates the builder may place there.
struct Placement {
  Map map;
  int first;
  int last;
  // Indexes into objectTemplates(); left empty where a test looks only at the places themselves.
  std::vector<int> templates;
};

std::vector<int> indexes(int first, int last) {
  std::vector<int> out;
  for (int i = first; i <= last; ++i) out.push_back(i);
  return out;
}

// Templates 2 to 21 and 23 to 36, 34 in all; 22 is left out.
std::vector<int> firstGroup() {
  std::vector<int> out = indexes(2, 21);
  for (int i : indexes(23, 36)) out.push_back(i);
  return out;
}

// Templates 38 to 67 and 69 to 80, 42 in all; 68 is left out.
std::vector<int> secondGroup() {
  std::vector<int> out = indexes(38, 67);
  for (int i : indexes(69, 80)) out.push_back(i);
  return out;
}

/// The patrol ends the builder hands to each walker, by seat code.
float patrolEnd(Map map, int code) {
  // Sixteen ends for plane codes 217 to 232: code 217 reads entry 0, -456.13, and code 232 reads
  // entry 15, 465.71. Other plane codes must not be passed, as the index is not checked.
  constexpr float kPlane[] = {-456.13f, -370,   -540,     -398,    -219.6f, -455,    -191.21f, -334.58f,
                              -41,      239.7f, -424.42f, -185.6f, 17.57f,  -369.4f, 43.55f,   465.71f};
  if (map == Map::Plane) return kPlane[code - 217];
  // Any map other than the plane is taken as the metro, where code 85 ends at -268.56 and any
  // other code at 115.4, so the result only means something for places whose person walks.
  return code == 85 ? -268.56f : 115.4f;
}

// Google Test builds a new fixture for each test, so the template lists are made afresh every
// time. A vehicle from copyVehicle() belongs to the world, and the tests that loop over maps
// destroy theirs before making the next copy.
class VehicleTest : public ContentTest {
 protected:
  std::vector<engine::SceneTemplate> vehicles = vehicleTemplates();
  std::vector<engine::SceneTemplate> objects = objectTemplates();

  SceneObject& copyVehicle(Map map) { return world.instantiate(vehicles.at(static_cast<std::size_t>(map))); }

  /// The Mapa boxes whose top face lies at `y` (within `tolerance`) over the point (x, z).
  static std::vector<const ColliderShape*> supportsAt(const std::vector<ColliderShape>& body, Vec3 at,
                                                      float tolerance) {
    std::vector<const ColliderShape*> out;
    for (const ColliderShape* c : near(body, at, 1)) {
      const auto* box = std::get_if<engine::Box>(&c->shape);
      // Boxes whose up axis leans more than about 0.8 degrees are skipped, as are upside-down
      // ones; turning about the vertical does not matter.
      if (!box || (glm::normalize(box->rotation) * Vec3{0, 1, 0}).y < 0.9999f) continue;
      // In the box's frame the centre is the origin, so the top face is at halfExtents.y. With a
      // half height of 2, a point at local height 2.3 is 0.3 above the top and counts with a
      // tolerance of 0.5.
      const Vec3 local = inBoxFrame(*box, at);
      if (std::fabs(local.x) <= box->halfExtents.x && std::fabs(local.z) <= box->halfExtents.z &&
          std::fabs(local.y - box->halfExtents.y) <= tolerance) {
        out.push_back(c);
      }
    }
    return out;
  }
};

TEST_F(VehicleTest, EverySeatPlaceLiesOnACushion) {
  const Placement seats[] = {{Map::Bus, 0, 30, {}}, {Map::Plane, 0, 215, {}}, {Map::Metro, 0, 83, {}}};
  for (const Placement& range : seats) {
    SceneObject& vehicle = copyVehicle(range.map);
    const std::vector<ColliderShape> body = tagged(collidersIn(vehicle), game::tags::kMapa);
    const std::vector<controlPosicion> places = placesOf(range.map);
    for (int code = range.first; code <= range.last; ++code) {
      const Vec3 at = positionOf(places[static_cast<std::size_t>(code)]);
      SCOPED_TRACE(std::string(nameOf(range.map)) + " seat " + std::to_string(code) + " at " + text(at));
      const std::vector<const ColliderShape*> under = supportsAt(body, at, 0.5f);
      ASSERT_FALSE(under.empty()) << "no seat top under the place";
      EXPECT_EQ(under.front()->name, "cojin");
      // The sitter's hips are just above the cushion, inside nothing.
      const engine::Sphere hips{at + Vec3{0, 1.5f, 0}, 1};
      // The sphere of radius 1 is centred 1.5 above the place, so its lowest point is 0.5 above
      // it, the most by which supportsAt() lets the cushion's top rise over the place. Only shapes
      // near the place are tested.
      const ColliderShape* hit = firstOverlap(hips, near(body, at, 5));
      EXPECT_EQ(hit, nullptr) << (hit ? hit->name : "");
    }
    world.destroy(vehicle);
  }
}

/// The lowest point of the shoes of a person copy, in world space.
float feetOf(SceneObject& person) {
  // This value comes back if the person has no shape named "zapato", and no floor would then be
  // found under it. The sum below takes half the height off the centre and ignores rotation and
  // scale, so it fits shoes that stand level at scale one.
  float lowest = 1e9f;
  for (const ListedShape& shape : listShapes(person)) {
    if (shape.name == "zapato") lowest = std::min(lowest, shape.position.y - 0.5f * shape.look.size.y);
  }
  return lowest;
}

TEST_F(VehicleTest, StandingAndWalkingPeopleStandOnClearFloor) {
  const Placement standing[] = {
      {Map::Bus, 31, 35, secondGroup()}, {Map::Plane, 216, 216, {83}}, {Map::Plane, 217, 232, {82}},
      {Map::Metro, 84, 84, {84}},        {Map::Metro, 85, 86, {85}},
  };
  for (const Placement& range : standing) {
    SceneObject& vehicle = copyVehicle(range.map);
    const std::vector<ColliderShape> body = tagged(collidersIn(vehicle), game::tags::kMapa);
    const std::vector<controlPosicion> places = placesOf(range.map);
    for (int code = range.first; code <= range.last; ++code) {
      const controlPosicion& place = places[static_cast<std::size_t>(code)];
      // The first template decides for the whole range, so walkers (82 and 85) cannot share a
      // Placement with people who stand still.
      const bool walks = range.templates.front() == 82 || range.templates.front() == 85;
      for (int t : range.templates) {
        SCOPED_TRACE(std::string(nameOf(range.map)) + " place " + std::to_string(code) + ", template " +
                     std::to_string(t));
        SceneObject& person =
            world.instantiate(objects.at(static_cast<std::size_t>(t)), positionOf(place), rotationOf(place));
        // Feet and head are read once as plain values and the copy is destroyed; from here only a
        // capsule reaching up to the head is moved along the way.
        const float feet = feetOf(person);
        const Vec3 head = touchedOf(person)->transform().position();
        world.destroy(person);
        // Every point of the way for a walker, the place itself for anyone else.
        const float endX = walks ? patrolEnd(range.map, code) : place.getsetPX();
        // The loop walks towards lower x and needs the end at or below the start. A way from 10 to
        // 5 is tested at 10, 8, 6 and 5: max() clamps the last step to the end, and the break then
        // leaves. For someone standing still the end is the start, which gives one pass.
        for (float x = place.getsetPX();; x -= 2) {
          const float stepX = std::max(x, endX);
          const Vec3 ground{stepX, feet, place.getsetPZ()};
          ASSERT_FALSE(supportsAt(body, ground, 0.5f).empty()) << "no floor under the feet at " << text(ground);
          // The capsule's lower centre is 4 above the feet and its radius is 3, so it begins 1
          // above them and does not touch the floor it stands on, whose top is within 0.5.
          const engine::Capsule figure{{stepX, feet + 4, ground.z}, {stepX, head.y, ground.z}, 3};
          const ColliderShape* hit = firstOverlap(figure, near(body, ground, 60));
          // The message reads hit->name only when the assertion fails, and then hit is not null.
          ASSERT_EQ(hit, nullptr) << "stands in " << hit->name << " at x " << stepX;
          if (stepX <= endX) break;
        }
      }
    }
    world.destroy(vehicle);
  }
}

TEST_F(VehicleTest, CeilingSpotsHangTheFumigatorFromTheCeiling) {
  SceneObject& metro = copyVehicle(Map::Metro);
  const std::vector<ColliderShape> all = collidersIn(metro);
  const std::vector<ColliderShape> body = tagged(all, game::tags::kMapa);
  const std::vector<ColliderShape> bounds = tagged(all, game::tags::kLimite);
  ASSERT_EQ(bounds.size(), 1u);
  const std::vector<controlPosicion> places = placesOf(Map::Metro);
  for (int code = 87; code <= 90; ++code) {
    const controlPosicion& place = places[static_cast<std::size_t>(code)];
    SCOPED_TRACE("metro place " + std::to_string(code));
    SceneObject& fumigator = world.instantiate(objects.at(86), positionOf(place), rotationOf(place));
    const std::vector<ColliderShape> housing = tagged(collidersIn(fumigator), game::tags::kMapa);
    ASSERT_EQ(housing.size(), 1u);
    const Bounds h = boundsOf(housing[0].shape);
    // The housing's top is flush with the ceiling's underside, right over the spot.
    bool touches = false;
    // A small probe at the housing's top: whatever lies there must begin no lower than 0.05 below
    // the top, and at least one of these shapes must be the ceiling, "techo", meeting the top
    // within 0.05.
    for (const ColliderShape* c : near(body, {place.getsetPX(), h.high.y, place.getsetPZ()}, 0.1f)) {
      const Bounds b = boundsOf(c->shape);
      EXPECT_GE(b.low.y, h.high.y - 0.05f) << "the housing goes into " << c->name;
      touches |= std::fabs(b.low.y - h.high.y) < 0.05f && c->name == "techo";
    }
    EXPECT_TRUE(touches) << "housing top at " << h.high.y;
    // The spray, once on, stays inside the car.
    auto* spray = fumigator.findInSubtree("fumigador");
    ASSERT_NE(spray, nullptr);
    spray->setActive(true);
    const std::vector<ColliderShape> mist = tagged(collidersIn(fumigator), game::tags::kFumigador);
    ASSERT_EQ(mist.size(), 1u);
    const Bounds m = boundsOf(mist[0].shape);
    const Bounds limit = boundsOf(bounds[0].shape);
    EXPECT_GT(m.low.y, limit.low.y);
    // The mist may reach up to the housing's underside, with 0.01 of slack, but not into it; the
    // line above keeps it off the bottom of the bounds.
    EXPECT_LT(m.high.y, h.low.y + 0.01f);
    world.destroy(fumigator);
  }
}

TEST_F(VehicleTest, FansHangInsideTheBusBlowingAwayFromTheirWall) {
  SceneObject& bus = copyVehicle(Map::Bus);
  const std::vector<ColliderShape> all = collidersIn(bus);
  const std::vector<ColliderShape> body = tagged(all, game::tags::kMapa);
  const Bounds cabin = boundsOf(tagged(all, game::tags::kLimite).at(0).shape);
  const std::vector<controlPosicion> places = placesOf(Map::Bus);
  for (int code = 36; code <= 43; ++code) {
    // Codes 36 to 39 take template 0 on the +z side, and 40 to 43 take template 1 on the -z side,
    // which the sign checks below confirm.
    const int t = code <= 39 ? 0 : 1;
    const controlPosicion& place = places[static_cast<std::size_t>(code)];
    SCOPED_TRACE("bus place " + std::to_string(code));
    SceneObject& fan = world.instantiate(objects.at(static_cast<std::size_t>(t)), positionOf(place), rotationOf(place));
    const std::vector<ColliderShape> parts = collidersIn(fan);
    const std::vector<ColliderShape> housing = tagged(parts, game::tags::kMapa);
    ASSERT_EQ(housing.size(), 1u);
    const ColliderShape* hit = firstOverlap(housing[0].shape, body);
    EXPECT_EQ(hit, nullptr) << "the fan's housing is inside " << (hit ? hit->name : "");
    const std::string windTag(t == 0 ? game::tags::kVientoIzquierda : game::tags::kVientoDerecha);
    const Bounds zone = boundsOf(tagged(parts, windTag).at(0).shape);
    EXPECT_TRUE(cabin.overlaps(zone));
    EXPECT_GT(zone.low.y, place.getsetPY() - kWindWidth);
    const float zoneMiddle = (zone.low.z + zone.high.z) * 0.5f;
    // A zone that begins at the fan and reaches kWindReach would have its middle half that far
    // away, so 0.4 leaves some slack. A fan turned the wrong way puts the middle on the other side
    // of the place and fails.
    if (t == 0) {
      EXPECT_GT(place.getsetPZ(), 0.0f);
      EXPECT_LT(zoneMiddle, place.getsetPZ() - kWindReach * 0.4f) << "blows towards -z";
    } else {
      EXPECT_LT(place.getsetPZ(), 0.0f);
      EXPECT_GT(zoneMiddle, place.getsetPZ() + kWindReach * 0.4f) << "blows towards +z";
    }
    world.destroy(fan);
  }
}

/// Where the virus starts on each map: the rig's place in the scene moved by the map's offset.
struct StartCase {
  Map map;
  Vec3 start;
};
constexpr StartCase kStarts[] = {{Map::Tutorial, {9.36f, -1.97f, -3.34f}},
                                 {Map::Bus, {-126, 8, -3}},
                                 {Map::Plane, {-566.25f, 0.77f, 6}},
                                 {Map::Metro, {-575.1f, 6.3f, 0}}};

TEST_F(VehicleTest, TheVirusStartsInsideTheBoundsAndClearOfTheBody) {
  for (const auto& [map, start] : kStarts) {
    SCOPED_TRACE(nameOf(map));
    SceneObject& rigObject = world.createObject("virusICamara");
    const VirusRig rig = buildVirusRig(rigObject);
    game::controlMapa().crearMapa(world, static_cast<std::int32_t>(map), 1, vehicles, objects, rigObject,
                                  std::vector<std::int32_t>{}, std::vector<std::int32_t>{});
    // crearMapa() adds the vehicle to the world as a new root, after the rig, so it is the last
    // one. The check below fails if no root was added.
    SceneObject* vehicle = world.roots().back().get();
    ASSERT_NE(vehicle, &rigObject);
    const std::vector<ColliderShape> all = collidersIn(*vehicle);
    const std::vector<ColliderShape> bounds = tagged(all, game::tags::kLimite);
    ASSERT_EQ(bounds.size(), 1u);
    const auto& box = std::get<engine::Box>(bounds[0].shape);
    const std::vector<ColliderShape> virus = collidersIn(*rig.virus);
    ASSERT_EQ(virus.size(), 2u);
    const Vec3 at = rig.rig->transform().position();
    EXPECT_LT(glm::length(at - start), 1e-3f) << "the virus starts at " << text(at);
    for (const ColliderShape& part : virus) {
      // std::get throws on any other shape, so both of the virus's colliders must be spheres.
      const auto& sphere = std::get<engine::Sphere>(part.shape);
      EXPECT_TRUE(containsSphere(box, sphere)) << "start " << text(sphere.center);
      const ColliderShape* hit = firstOverlap(part.shape, tagged(all, game::tags::kMapa));
      EXPECT_EQ(hit, nullptr) << "the start touches " << (hit ? hit->name : "");
    }
    // The camera is treated as a sphere of radius 0.5, which keeps it at least that far from the
    // faces of the bounds.
    EXPECT_TRUE(containsSphere(box, engine::Sphere{rig.camara->transform().position(), 0.5f}))
        << "the camera is inside the cabin at " << text(rig.camara->transform().position());
    world.destroy(*vehicle);
    world.destroy(rigObject);
    world.runFrame(engine::FrameInput{});
  }
}

TEST_F(VehicleTest, TheBoundsHoldEveryPlaceAndTheShellHoldsTheBounds) {
  for (Map map : {Map::Bus, Map::Plane, Map::Metro}) {
    SCOPED_TRACE(nameOf(map));
    SceneObject& vehicle = copyVehicle(map);
    const std::vector<ColliderShape> all = collidersIn(vehicle);
    const std::vector<ColliderShape> bounds = tagged(all, game::tags::kLimite);
    ASSERT_EQ(bounds.size(), 1u);
    const auto& box = std::get<engine::Box>(bounds[0].shape);
    for (const controlPosicion& place : placesOf(map)) {
      EXPECT_TRUE(containsSphere(box, engine::Sphere{positionOf(place), 1})) << text(positionOf(place));
    }
    // Leaving the bounds means going through the shell: each face of the box lies inside a slab.
    const Bounds b = boundsOf(bounds[0].shape);
    // Only the middle of each of the six faces is probed. For axis 0 and side -1 the point is
    // (low.x, middle.y, middle.z); a tiny sphere there has to overlap some body shape.
    const Vec3 middle = (b.low + b.high) * 0.5f;
    const std::vector<ColliderShape> body = tagged(all, game::tags::kMapa);
    for (int axis = 0; axis < 3; ++axis) {
      for (float side : {-1.0f, 1.0f}) {
        Vec3 face = middle;
        face[axis] = side < 0 ? b.low[axis] : b.high[axis];
        EXPECT_NE(firstOverlap(engine::Sphere{face, 0.01f}, body), nullptr) << "face at " << text(face);
      }
    }
    world.destroy(vehicle);
  }
}

TEST_F(VehicleTest, RespawnCirclesFloatInTheOpen) {
  for (Map map : {Map::Tutorial, Map::Bus}) {
    SCOPED_TRACE(nameOf(map));
    SceneObject& vehicle = copyVehicle(map);
    const std::vector<ColliderShape> all = collidersIn(vehicle);
    const std::vector<ColliderShape> circles = tagged(all, game::tags::kCirculo);
    EXPECT_GE(circles.size(), 3u);
    const std::vector<ColliderShape> bounds = tagged(all, game::tags::kLimite);
    ASSERT_EQ(bounds.size(), 1u);
    const auto& box = std::get<engine::Box>(bounds[0].shape);
    for (const ColliderShape& circle : circles) {
      EXPECT_TRUE(circle.trigger);
      const auto& sphere = std::get<engine::Sphere>(circle.shape);
      EXPECT_TRUE(containsSphere(box, sphere));
      // The circle is grown by the virus's trigger radius, so no body shape may come closer to the
      // circle than that radius.
      const ColliderShape* hit = firstOverlap(engine::Sphere{sphere.center, sphere.radius + kVirusTriggerRadius},
                                              tagged(all, game::tags::kMapa));
      EXPECT_EQ(hit, nullptr) << "a virus touching the circle at " << text(sphere.center) << " touches " << hit->name;
    }
    world.destroy(vehicle);
  }
}

/// A walking staff member at the first place the builder puts them.
struct Rider {
  const char* who;
  int plantilla;
  Map map;
  int code;
};
constexpr Rider kRiders[] = {{"attendant", 82, Map::Plane, 217}, {"inspector", 85, Map::Metro, 85}};

TEST_F(VehicleTest, AVirusRidingStaffCirclesTheHeadAndClearsItWhenLeaving) {
  constexpr float kWalkedSinceLastSeen = 1.5f;  // a few frames of walking
  for (const Rider& rider : kRiders) {
    SCOPED_TRACE(rider.who);
    const controlPosicion place = placesOf(rider.map).at(static_cast<std::size_t>(rider.code));
    SceneObject& person =
        world.instantiate(objects.at(static_cast<std::size_t>(rider.plantilla)), positionOf(place), rotationOf(place));
    auto* animator = person.get<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    SceneObject* o = touchedOf(person);
    ASSERT_NE(o, nullptr);
    // A person faces along +z in its own frame, so turning that by its rotation gives the
    // direction of walking.
    const Vec3 walking = person.transform().rotation() * Vec3{0, 0, 1};
    // Standing and at the top of a stride's bob.
    for (const double stride : {0.0, 0.25}) {
      SCOPED_TRACE("stride at " + std::to_string(stride));
      // The pose has to be set before the colliders, the head and the anchor are read, since the
      // stride moves them.
      ASSERT_TRUE(animator->play(kWalkState, 0, stride));
      const std::vector<ColliderShape> trigger = collidersIn(*o);
      ASSERT_EQ(trigger.size(), 2u) << "the head's capsule and the upper body's box";
      const std::vector<ColliderShape> body = tagged(collidersIn(person), game::tags::kMapa);
      const Vec3 head = o->transform().position();
      const Vec3 anchor = person.child(1)->transform().position();
      const Vec3 out = glm::normalize(anchor - head);
      for (int k = 0; k < 16; ++k) {
        // Sixteen steps of 22.5 degrees make the full circle at 4 units from the head. k = 0
        // points at the anchor, and k = 4 is a quarter turn about the vertical. The sphere must
        // touch the landing volume and miss the body at each of them.
        const Vec3 virus = head + engine::axisAngleDegrees({0, 1, 0}, 22.5f * static_cast<float>(k)) * out * 4.0f;
        const engine::Sphere sphere{virus, kVirusTriggerRadius};
        EXPECT_NE(firstOverlap(sphere, trigger), nullptr) << "the orbit leaves the landing volume at " << text(virus);
        const ColliderShape* hit = firstOverlap(sphere, body);
        EXPECT_EQ(hit, nullptr) << "the orbit touches the body at " << text(virus);
      }
      // Leaving, the virus is put back on the anchor where it was last seen, a little behind.
      for (float lag = 0; lag <= kWalkedSinceLastSeen; lag += 0.25f) {
        // Lags of 0 to 1.5 in steps of 0.25 give seven positions; each is exact in binary, so the
        // last one is not lost to rounding.
        const Vec3 virus = anchor - walking * lag;
        EXPECT_EQ(firstOverlap(engine::Sphere{virus, kVirusTriggerRadius}, trigger), nullptr)
            << "leaving from " << text(virus) << " lands on the person again";
      }
    }
    world.destroy(person);
  }
}

/// Where O and the anchor of a template's copy lie in its own frame, and the person's own
/// "Mapa" parts there.
struct PerchPoints {
  Vec3 head;
  Vec3 anchor;
  std::vector<engine::Shape> body;
};

/// `shape` of a copy at the origin, moved to a copy placed at `at` turned by `turn`.
engine::Shape placed(engine::Shape shape, Vec3 at, engine::Quat turn) {
  // A sphere and a box have one centre and a capsule two end points; a box must also turn its own
  // axes. Each point is turned first and then moved: with a quarter turn about y and a place at
  // (10, 0, 0), a centre at (0, 0, 1) goes to (1, 0, 0) and then to (11, 0, 0).
  std::visit(
      [&](auto& s) {
        using S = std::decay_t<decltype(s)>;
        if constexpr (std::is_same_v<S, engine::Capsule>) {
          s.a = at + turn * s.a;
          s.b = at + turn * s.b;
        } else {
          s.center = at + turn * s.center;
          if constexpr (std::is_same_v<S, engine::Box>) s.rotation = turn * s.rotation;
        }
      },
      shape);
  return shape;
}

TEST_F(VehicleTest, APerchedVirusOrbitsClearOfTheBodyOnEveryPlace) {
  const Placement perches[] = {
      {Map::Bus, 0, 30, firstGroup()}, {Map::Bus, 31, 35, secondGroup()}, {Map::Plane, 0, 215, firstGroup()},
      {Map::Plane, 216, 216, {83}},    {Map::Plane, 217, 232, {82}},      {Map::Metro, 0, 83, firstGroup()},
      {Map::Metro, 84, 84, {84}},      {Map::Metro, 85, 86, {85}},
  };
  // Each template is measured once at the origin, and its points are then turned and moved to
  // every place by arithmetic, so the loops below need no copy of the person. The range also takes
  // in 22, 37, 68 and 81, which no row above uses.
  std::map<int, PerchPoints> points;
  for (int t : indexes(2, 85)) {
    SceneObject& person = world.instantiate(objects.at(static_cast<std::size_t>(t)));
    PerchPoints& p = points[t];
    p.head = touchedOf(person)->transform().position();
    p.anchor = person.child(1)->transform().position();
    for (const ColliderShape& c : tagged(collidersIn(person), game::tags::kMapa)) p.body.push_back(c.shape);
    world.destroy(person);
  }
  // With an empty list the check against the person's own body would pass without testing
  // anything.
  EXPECT_FALSE(points[85].body.empty()) << "the inspector's body is checked too";
  constexpr int kAngles = 16;
  constexpr float kOrbit = 4;
  for (const Placement& range : perches) {
    SceneObject& vehicle = copyVehicle(range.map);
    const std::vector<ColliderShape> body = tagged(collidersIn(vehicle), game::tags::kMapa);
    const std::vector<controlPosicion> places = placesOf(range.map);
    for (int code = range.first; code <= range.last; ++code) {
      const controlPosicion& place = places[static_cast<std::size_t>(code)];
      const bool walks = range.templates.front() == 82 || range.templates.front() == 85;
      const float endX = walks ? patrolEnd(range.map, code) : place.getsetPX();
      // Walkers are tried every 4 units towards lower x and once more at the exact end, which
      // max() clamps to; the others get a single pass.
      for (float x = place.getsetPX();; x -= 4) {
        const Vec3 at{std::max(x, endX), place.getsetPY(), place.getsetPZ()};
        // The vehicle's shapes are narrowed once per position, around a point 25 above it, and
        // shared by the templates and angles. The orbits have to stay within that region, or a
        // shape they touch could be missed.
        const std::vector<const ColliderShape*> around = near(body, at + Vec3{0, 25, 0}, 20);
        for (int t : range.templates) {
          const engine::Quat turn = rotationOf(place);
          const Vec3 head = at + turn * points[t].head;
          const Vec3 sits = at + turn * points[t].anchor;
          const Vec3 out = glm::normalize(sits - head);
          for (int k = 0; k < kAngles; ++k) {
            const float degrees = 360.0f * static_cast<float>(k) / kAngles;
            const Vec3 virus = head + engine::axisAngleDegrees({0, 1, 0}, degrees) * out * kOrbit;
            const engine::Sphere sphere{virus, kVirusTriggerRadius};
            const ColliderShape* hit = firstOverlap(sphere, around);
            ASSERT_EQ(hit, nullptr) << nameOf(range.map) << " place " << code << " template " << t << ": the virus at "
                                    << text(virus) << " touches " << hit->name;
            for (const engine::Shape& own : points[t].body) {
              ASSERT_FALSE(engine::overlaps(engine::Shape{sphere}, placed(own, at, turn)))
                  << nameOf(range.map) << " place " << code << " template " << t << ": the virus at " << text(virus)
                  << " touches the person's own body";
            }
          }
        }
        if (at.x <= endX) break;
      }
    }
    world.destroy(vehicle);
    world.runFrame(engine::FrameInput{});
  }
}

}  // namespace
}  // namespace content::testing
