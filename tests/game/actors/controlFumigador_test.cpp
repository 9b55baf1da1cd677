#include "game/actors/controlFumigador.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/media/particle_system.h"
#include "tests/support/world_fixture.h"

namespace game::testing {
namespace {

using engine::SceneObject;

// The script on a ceiling object that stays active; the spray is a separate object with the
// particle emitter, hidden at the start unless a test says otherwise (a spray shown at the
// start also plays as soon as it is shown).
class FumigatorTest : public engine::testing::WorldFixture {
 protected:
  SceneObject* spray = nullptr;
  engine::ParticleSystem* particles = nullptr;
  controlFumigador* script = nullptr;

  void build(bool sprayActive = false) {
    startScene("Joc", [this, sprayActive](engine::World& w) {
      SceneObject& ceiling = w.createObject("fumigadorScript");
      spray = &ceiling.createChild("spray");
      particles = &spray->add<engine::ParticleSystem>(engine::ParticleDef{.playOnEnable = sprayActive});
      spray->setActive(sprayActive);
      script = &ceiling.add<controlFumigador>();
      script->fumigador = spray->handle();
      script->particle = spray->handleTo(*particles);
    });
  }
  bool spraying() const { return spray->activeSelf() && particles->isPlaying(); }
  std::size_t routines() { return world.routines().size(); }

  /// Runs frames until the spray's state is `on`; returns the game time of that frame.
  double runUntilSpraying(bool on, double frameSeconds) {
    for (int i = 0; i < 100000 && spraying() != on; ++i) frame(frameSeconds);
    return world.timeSeconds();
  }
};

TEST_F(FumigatorTest, QuarterSecondFramesFromFive) {
  build();
  struct Row {
    int frame;
    float timer;  // after the frame, routines included
    bool on;
    std::size_t routines;
  };
  const Row rows[] = {
      {1, 4.75f, false, 0}, {17, 0.75f, false, 0}, {18, 0.5f, false, 0},  // "1", "1"
      {19, 0.25f, true, 1},                                               // "0": on
      {20, 0.0f, true, 2},  {21, -0.25f, true, 3}, {22, -0.5f, true, 3},  // "-1"
      {58, -9.5f, true, 3},                                               // still counting down
      {59, 5.0f, false, 2},                                               // the first routine ends
      {60, 5.0f, false, 1}, {61, 5.0f, false, 0},  {62, 4.75f, false, 0},
      {79, 0.5f, false, 0}, {80, 0.25f, true, 1},  // 5.25 s after the spray went off
  };
  int done = 0;
  for (const Row& row : rows) {
    for (; done < row.frame; ++done) frame(0.25);
    EXPECT_FLOAT_EQ(script->timer(), row.timer) << "frame " << row.frame;
    EXPECT_EQ(spraying(), row.on) << "frame " << row.frame;
    EXPECT_EQ(spray->activeSelf(), row.on) << "frame " << row.frame;
    EXPECT_EQ(routines(), row.routines) << "frame " << row.frame;
  }
}

TEST_F(FumigatorTest, AtSixtyFramesASecondItSpraysTenSecondsAndRestsAboutFiveAndAHalf) {
  build();
  constexpr double kSixtyFps = 1.0 / 60.0;
  const double firstOn = runUntilSpraying(true, kSixtyFps);
  EXPECT_NEAR(firstOn, 4.5, 0.02);
  const double firstOff = runUntilSpraying(false, kSixtyFps);
  EXPECT_NEAR(firstOff - firstOn, 10.0, 1e-6);
  const double secondOn = runUntilSpraying(true, kSixtyFps);
  EXPECT_NEAR(secondOn - firstOff, 5.5, 0.05);
  const double secondOff = runUntilSpraying(false, kSixtyFps);
  EXPECT_NEAR(secondOff - secondOn, 10.0, 1e-6);
}

TEST_F(FumigatorTest, APauseInsideTheWindowStartsNoRoutinesAndDoesNotMoveTheOffTime) {
  build();
  constexpr double kSixtyFps = 1.0 / 60.0;
  const double on = runUntilSpraying(true, kSixtyFps);
  ASSERT_EQ(routines(), 1u);
  const float timerAtPause = script->timer();

  world.setTimeScale(0);
  frames(120, kSixtyFps);
  EXPECT_EQ(routines(), 1u);
  EXPECT_EQ(script->timer(), timerAtPause);
  EXPECT_TRUE(spraying());

  world.setTimeScale(1);
  const double off = runUntilSpraying(false, kSixtyFps);
  EXPECT_NEAR(off - on, 10.0, 1e-6);
}

TEST_F(FumigatorTest, TheStartCallStopsTheParticlesButLeavesTheSprayAsTheSceneSetIt) {
  build(/*sprayActive=*/true);
  ASSERT_TRUE(particles->isPlaying());
  frame(0.25);
  EXPECT_TRUE(spray->activeSelf());
  EXPECT_FALSE(particles->isPlaying());
  EXPECT_FLOAT_EQ(script->timer(), 4.75f);
}

}  // namespace
}  // namespace game::testing
