/*
 * Checks when a ParticleSystem counts as playing as it is played, stopped, hidden, disabled and
 * shown again. No particles are inspected, only isPlaying().
 */
#include "engine/media/particle_system.h"

#include <gtest/gtest.h>

#include "tests/engine/media/media_test_world.h"

namespace engine::testing {
namespace {

class ParticleTest : public MediaWorld {};

TEST_F(ParticleTest, PlaysUntilStoppedOrHidden) {
  SceneObject& germ = world.createObject("Germ");
  ParticleSystem& splash =
      germ.add<ParticleSystem>(ParticleDef{.look = {.colour = {0.2f, 1, 0.3f, 1}, .ratePerSecond = 50}});
  EXPECT_FALSE(splash.isPlaying());
  splash.play();
  frames(2);
  EXPECT_TRUE(splash.isPlaying());
  splash.stop();
  EXPECT_FALSE(splash.isPlaying());
  splash.play();
  germ.setActive(false);
  EXPECT_FALSE(splash.isPlaying()) << "hiding stops it";
  // The refused play() is not remembered either: showing the object below leaves the emitter
  // stopped.
  splash.play();
  EXPECT_FALSE(splash.isPlaying()) << "a hidden emitter does not start";
  germ.setActive(true);
  EXPECT_FALSE(splash.isPlaying()) << "without playOnEnable it waits for play()";
}

TEST_F(ParticleTest, PlayOnEnableStartsEachTimeItIsShown) {
  SceneObject& trail = world.createObject("Trail");
  ParticleSystem& sparks = trail.add<ParticleSystem>(ParticleDef{.playOnEnable = true});
  EXPECT_TRUE(sparks.isPlaying());
  sparks.setEnabled(false);
  EXPECT_FALSE(sparks.isPlaying());
  sparks.setEnabled(true);
  EXPECT_TRUE(sparks.isPlaying());
  // An explicit stop() does not outlast hiding: with playOnEnable set, the next time the object is
  // shown starts the emitter again.
  sparks.stop();
  trail.setActive(false);
  trail.setActive(true);
  EXPECT_TRUE(sparks.isPlaying());
}

}  // namespace
}  // namespace engine::testing
