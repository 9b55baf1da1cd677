#pragma once
// A small game scene for the controller's tests: every widget, sound and music source the
// controller needs (named by their field names), the virus rig, and tiny stand-in templates:
// four one-room vehicles (the tutorial's with one passenger right on the path of a 500-pixel
// drag) and 87 object templates that follow the person hierarchy the contact rules walk.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ads/ad_network.h"
#include "engine/ui/ui_system.h"
#include "game/play/controlJuego.h"
#include "tests/support/world_fixture.h"

namespace game::testing {

/// The tutorial room's passenger stands where a 500-pixel upward drag lands the virus.
inline constexpr engine::Vec3 kTutorialPassenger{8.5f, -2.5f, -3.34f};

/// Builds the test scene "Joc" into `world`.
void buildTestGameScene(engine::World& world);

class GameSceneTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 50.0;  ///< one physics step a frame

  engine::testing::Timeline timeline;
  engine::MemoryPrefStore prefs;
  engine::AdNetwork ads{engine::AdSettings{.loadDelaySeconds = 0.5, .videoLengthSeconds = 5}};
  engine::World world{engine::WorldConfig{.prefs = &prefs, .seed = 3, .ads = &ads}};
  engine::testing::EventSpy spy{world.events()};

  /// Writes the map and level, then starts "Joc".
  void start(std::int32_t map, std::int32_t level, bool tutorialSeen = true);
  controlJuego& controller();

  void frame(std::vector<engine::TouchEvent> touches = {});
  void frames(int count);
  void runFor(double seconds) { frames(static_cast<int>(seconds / kFrame + 0.5)); }
  /// A one-finger drag from the screen centre by (dx, dy) pixels over a few frames.
  void drag(float dx, float dy);
  /// Press and release on the centre of a shown widget.
  void tap(std::string_view widget);
  bool shown(std::string_view widget);
  std::string text(std::string_view widget);
  /// What the contact rules write on a landing, as if the virus had touched someone.
  void fakeLanding(std::string_view tag, bool infects, engine::Vec3 anchor = {10, 0, 0});
  std::vector<std::string> outcomes() const;
  std::vector<std::string> sounds() const;
};

}  // namespace game::testing
