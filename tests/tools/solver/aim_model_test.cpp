/*
 * Holds the solver's flight model against the game itself. The parameterised test plays one throw
 * through play(), records where the virus is on the frames of its flight, then builds a FlightPath
 * from the same launch point, angle, force and winds and asks that each recorded position lies
 * close to the modelled path. The second test needs no world: it feeds the angle from aimTowards
 * back into FlightPath and compares the heading that comes out with the one asked for.
 */
#include "tools/solver/aim_model.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/prefs/pref_store.h"
#include "game/state/pref_keys.h"
#include "tools/solver/level_play.h"
#include "tools/solver/scene_view.h"

namespace solver {
namespace {

struct ModelCase {
  const char* name;
  float aim;
  float force;
  float sideways;
  std::int32_t level = 1;  ///< of the bus; 8 has a fan's wind across the aisle
};

class FlightModel : public ::testing::TestWithParam<ModelCase> {};

// The model's path of a first throw against the virus's path in the game, tick by tick, until
// it hits something: they must agree, or every proposal aims at the wrong place.
TEST_P(FlightModel, FollowsTheVirusOfTheGame) {
  const ModelCase& c = GetParam();
  const LevelSetup setup{.map = 1, .level = c.level, .seed = 1};
  const Throw thrown{
      .waitSeconds = 0.5, .aimDegrees = c.aim, .dragX = dragForSideways(c.sideways), .dragY = dragForForce(c.force)};
  std::vector<engine::Vec3> flight;  // the virus on every frame of its flight
  engine::Vec3 launchedFrom{0, 0, 0};
  std::vector<WindZone> winds;
  play(setup, {thrown}, 0, [&](engine::World& world, double seconds) {
    const engine::Vec3 at = world.findByName("virusICamara")->findChild("virus")->transform().position();
    const bool inFlight = world.prefs().getInt(game::keys::kTiro) == 1;
    if (inFlight) flight.push_back(at);
    // Overwritten on each call before launch, so both end up with the values of the last frame at
    // rest. The flight.empty() test keeps frames after the landing from replacing them.
    if (!inFlight && flight.empty()) {
      launchedFrom = at;
      winds = look(world, seconds).winds;
    }
  });
  // A throw that never left would give the loop below nothing to compare, and it would pass.
  ASSERT_GT(flight.size(), 5u);
  // An empty list on level 8 would quietly test the wind cases in still air.
  EXPECT_EQ(winds.empty(), c.level != 8);
  std::vector<engine::Vec3> modelled;
  FlightPath path(launchedFrom, c.aim, c.force, c.sideways, winds);
  for (int tick = 1; tick < 400; ++tick) modelled.push_back(path.next());
  // Matched to the nearest modelled point, not by index, so frame i of the game need not be tick i
  // of the model.
  for (std::size_t i = 0; i < flight.size(); ++i) {
    float closest = 1e9f;
    for (const engine::Vec3& p : modelled) closest = std::min(closest, glm::length(p - flight[i]));
    ASSERT_LT(closest, 0.01f) << "frame " << i << " of the flight, at " << flight[i].x << " " << flight[i].y << " "
                              << flight[i].z;
  }
}

INSTANTIATE_TEST_SUITE_P(Throws, FlightModel,
                         ::testing::Values(ModelCase{"straight", 0, 6.5f, 0}, ModelCase{"aimed_left", 30, 6.5f, 0},
                                           ModelCase{"aimed_right", -30, 6.5f, 0}, ModelCase{"drawn_left", 0, 6.5f, 3},
                                           ModelCase{"drawn_right", 0, 6.5f, -3},
                                           ModelCase{"aimed_and_drawn", 20, 4.0f, -5},
                                           ModelCase{"in_the_wind", -20.8f, 7.2f, 0, 8},
                                           ModelCase{"against_the_wind", 10, 6.0f, 3, 8}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(AimTowards, TurnsTheSliderToWhereTheModelThenGoes) {
  const engine::Vec3 from{10, 5, -3};
  for (float sideways : {0.0f, 3.0f, -5.0f}) {
    for (const engine::Vec3 to : {engine::Vec3{60, 0, -3}, engine::Vec3{40, 0, 20}, engine::Vec3{30, 0, -30}}) {
      const float aim = aimTowards(from, to, 6.0f, sideways);
      // Named, because FlightPath keeps a pointer to the winds and a temporary would be gone by
      // the first next().
      const std::vector<WindZone> still;
      FlightPath path(from, aim, 6.0f, sideways, still);
      engine::Vec3 p = from;
      for (int tick = 0; tick < 20; ++tick) p = path.next();
      // Height is left out of both directions, as the slider turns about the vertical alone. A
      // cosine above 0.9999 allows about 0.8 degrees between them.
      const engine::Vec3 heading = glm::normalize(engine::Vec3{p.x - from.x, 0, p.z - from.z});
      const engine::Vec3 wanted = glm::normalize(engine::Vec3{to.x - from.x, 0, to.z - from.z});
      EXPECT_GT(glm::dot(heading, wanted), 0.9999f) << sideways << " " << to.x << " " << to.z;
    }
  }
}

}  // namespace
}  // namespace solver
