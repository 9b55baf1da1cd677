// Where a thrown virus lands: a seated passenger on a bus seat, with an empty seat beside, and
// the virus's trigger sphere moved along straight paths in small steps until it first touches
// something. Touching the passenger's tagged volume is a landing; touching the seat ("Mapa") is
// a loss, as the contact rules have it. A throw that visibly strikes the head or the upper body
// lands; one that strikes the seat around the passenger does not.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/people/person_model.h"
#include "content/vehicles/cabin.h"
#include "content/virus/virus_rig.h"
#include "engine/physics/shapes.h"
#include "game/state/tags.h"
#include "tests/content/content_test_support.h"

namespace content::testing {
namespace {

using engine::Vec3;

constexpr float kStep = 0.05f;
constexpr float kSeatWidth = 10;

struct StrikeCase {
  const char* name;
  Vec3 from;
  Vec3 to;
  std::string_view touched;  ///< the tag first touched, or "" for nothing
};

class LandingVolume : public ContentTest, public ::testing::WithParamInterface<StrikeCase> {
 protected:
  void SetUp() override {
    // The passenger faces +z on a seat whose cushion top is at y 0; the back stands behind it.
    engine::SceneObject& cabin = world.createObject("cabina");
    const SeatStyle style{.width = kSeatWidth, .backHeight = 13};
    addSeat(cabin, "asiento", game::controlPosicion(0, 0, 0, 0, 0, 0), -10, style);
    addSeat(cabin, "asientoVacio", game::controlPosicion(kSeatWidth, 0, 0, 0, 0, 0), -10, style);
    buildPerson(world.createObject("pasajero"), PersonDef{});
  }

  /// The tag of the first collider the virus touches on its way from `from` to `to`.
  std::optional<std::string> firstTouched(Vec3 from, Vec3 to) {
    std::vector<ColliderShape> all;
    for (engine::SceneObject* root : {world.findByName("cabina"), world.findByName("pasajero")}) {
      const std::vector<ColliderShape> some = collidersIn(*root);
      all.insert(all.end(), some.begin(), some.end());
    }
    const float length = glm::length(to - from);
    for (float travelled = 0; travelled <= length; travelled += kStep) {
      const Vec3 at = from + (to - from) * (travelled / length);
      if (const ColliderShape* hit = firstOverlap(engine::Sphere{.center = at, .radius = kVirusTriggerRadius}, all)) {
        return hit->tag;
      }
    }
    return std::nullopt;
  }
};

TEST_P(LandingVolume, StrikesLandOnThePersonOrTheSeat) {
  const StrikeCase& c = GetParam();
  const std::optional<std::string> touched = firstTouched(c.from, c.to);
  EXPECT_EQ(touched.value_or(""), c.touched) << "from " << text(c.from) << " to " << text(c.to);
}

// The torso is 9 wide, 5 deep and 11 tall from y 3.5, centred at z -0.9; the head's centre is at
// y 19.1. The seat's back rises to y 13 from z -3.5 to -5; its cushion reaches z 6.5.
INSTANTIATE_TEST_SUITE_P(
    Strikes, LandingVolume,
    ::testing::Values(
        StrikeCase{"head_from_the_front", {0, 19, 30}, {0, 19, -30}, game::tags::kPargela},
        StrikeCase{"top_of_the_head_falling", {0, 40, -0.5f}, {0, -5, -0.5f}, game::tags::kPargela},
        // Through the chest below the head's volume: it used to fly on into the seat's back.
        StrikeCase{"chest_from_the_front", {0, 9.2f, 30}, {0, 9.2f, -30}, game::tags::kPargela},
        // Onto the outer shoulder, wider than the head's volume: it used to fall to the cushion.
        StrikeCase{"shoulder_falling", {5, 40, -0.9f}, {5, -5, -0.9f}, game::tags::kPargela},
        StrikeCase{"upper_arm_from_the_side", {30, 13, -0.9f}, {-30, 13, -0.9f}, game::tags::kPargela},
        // The seat around the passenger stays the vehicle.
        StrikeCase{"lap_and_cushion_falling", {0, 40, 5.5f}, {0, -5, 5.5f}, game::tags::kMapa},
        StrikeCase{"seat_back_from_behind", {0, 8, -30}, {0, 8, 30}, game::tags::kMapa},
        StrikeCase{"empty_seat_beside", {kSeatWidth, 40, 0}, {kSeatWidth, -5, 0}, game::tags::kMapa},
        StrikeCase{"seat_back_top_behind_the_shoulder", {3, 40, -4.9f}, {3, -5, -4.9f}, game::tags::kMapa}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace content::testing
