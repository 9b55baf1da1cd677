// The tutorial must be winnable with one plain forward drag of a few hundred pixels. First the
// flight is worked out step by step over the room's colliders, as the controller flies it; then
// the whole game scene is played with one drag.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "content/scenes/joc_scene.h"
#include "content/scenes/object_templates.h"
#include "content/vehicles/vehicles.h"
#include "content/virus/virus_rig.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/level/controlMapa.h"
#include "game/state/pref_keys.h"
#include "game/state/tags.h"
#include "tests/content/content_test_support.h"
#include "tests/support/world_fixture.h"

namespace content::testing {
namespace {

using engine::SceneObject;
using engine::Vec3;

enum class Ending { Passenger, Body, LeftBounds, StillFlying };

struct Flight {
  Ending ending = Ending::StillFlying;
  Vec3 at{0, 0, 0};
  bool throughRing = false;
};

/// The flight of a launch of `force` from `start` along +x, as the controller steps it: the
/// forward and upward speeds start at 7.5 per unit of force, the upward one drops by 2.85
/// every 0.02-second step, and the rig moves by the speeds times the step.
Flight fly(float force, Vec3 start, const std::vector<ColliderShape>& room) {
  const std::vector<ColliderShape> body = tagged(room, game::tags::kMapa);
  const std::vector<ColliderShape> people = tagged(room, game::tags::kPargela);
  const std::vector<ColliderShape> rings = tagged(room, game::tags::kCirculo);
  const std::vector<ColliderShape> bounds = tagged(room, game::tags::kLimite);
  const float x = force * 7.5f;
  float y = x;
  Vec3 at = start;
  Flight flight;
  for (int step = 0; step < 400; ++step) {
    y -= 2.85f;
    at += Vec3{x, y, 0} * 0.02f;
    const engine::Sphere trigger{at, kVirusTriggerRadius};
    const engine::Sphere solid{at, kVirusSolidRadius};
    flight.at = at;
    flight.throughRing |= firstOverlap(trigger, rings) != nullptr;
    if (firstOverlap(trigger, body)) {
      flight.ending = Ending::Body;
      return flight;
    }
    if (!firstOverlap(solid, bounds)) {
      flight.ending = Ending::LeftBounds;
      return flight;
    }
    if (firstOverlap(trigger, people)) {
      flight.ending = Ending::Passenger;
      return flight;
    }
  }
  return flight;
}

class TutorialFlightTest : public ContentTest {};

TEST_F(TutorialFlightTest, ADragOfFourToFiveAndAHalfHundredPixelsLandsOnThePassenger) {
  SceneObject& rig = world.createObject("virusICamara");
  buildVirusRig(rig);
  game::controlMapa().crearMapa(world, 0, 1, vehicleTemplates(), objectTemplates(), rig, std::nullopt, std::nullopt);
  const Vec3 start = rig.transform().position();
  EXPECT_NEAR(start.x, 9.36f, 1e-4f);
  const std::vector<ColliderShape> room = collidersIn(*world.roots().back());
  ASSERT_EQ(tagged(room, game::tags::kPargela).size(), 2u) << "one passenger: the head's and the upper body's volumes";

  // Force is the hundreds digit plus a tenth of the tens digit of the upward drag in pixels.
  for (int drag = 400; drag <= 550; drag += 10) {
    const float force = static_cast<float>(drag / 100) + static_cast<float>(drag / 10 % 10) / 10;
    const Flight flight = fly(force, start, room);
    EXPECT_EQ(flight.ending, Ending::Passenger) << "a drag of " << drag << " px ends at " << text(flight.at);
  }
  // The middle of that range flies through the ring on the way.
  EXPECT_TRUE(fly(5, start, room).throughRing);
  // Too weak falls short onto the bench or the floor; too strong flies over into the wall.
  EXPECT_EQ(fly(2, start, room).ending, Ending::Body);
  EXPECT_EQ(fly(8, start, room).ending, Ending::Body);
}

class TutorialPlayTest : public engine::testing::WorldFixture {
 protected:
  static constexpr double kStep = 1.0 / 50.0;

  void SetUp() override {
    prefs.setInt(game::keys::kMapa, 0);
    prefs.setInt(game::keys::kLevel, 1);
    prefs.setInt(game::keys::kTutorial, 1);
    registerGameScenes(world);
    ASSERT_TRUE(world.startScene(game::scenes::kJoc));
  }
  void step(std::vector<engine::TouchEvent> touches = {}) {
    world.runFrame(engine::FrameInput{.realSeconds = kStep, .touches = std::move(touches)});
  }
};

TEST_F(TutorialPlayTest, OneUpwardDragWinsTheTutorial) {
  const engine::Vec2 centre = world.screenSizePx() * 0.5f;
  using Kind = engine::TouchEventKind;
  step();
  step({{.kind = Kind::Down, .positionPx = centre}});
  step({{.kind = Kind::Move, .positionPx = centre + engine::Vec2{0, 240}}});
  step({{.kind = Kind::Up, .positionPx = centre + engine::Vec2{0, 480}}});
  for (int i = 0; i < 200 && spy.named("outcome").empty(); ++i) step();

  ASSERT_EQ(spy.named("launch").size(), 1u);
  const std::vector<engine::Event> landings = spy.named("land");
  ASSERT_EQ(landings.size(), 1u);
  EXPECT_EQ(std::get<std::string>(*landings[0].field("tag")), "Pargela");
  EXPECT_TRUE(spy.named("lost").empty());
  const std::vector<engine::Event> outcomes = spy.named("outcome");
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(std::get<std::string>(*outcomes[0].field("kind")), "won");
  const auto* counter = world.ui().find<engine::Text>("infectados");
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(counter->text, "1/1");
}

}  // namespace
}  // namespace content::testing
