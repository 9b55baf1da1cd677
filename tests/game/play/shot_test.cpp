/*
 * Plays single shots through drags, physics ticks and landings, and checks the launch speed, the
 * countdowns, the camera views and the wind. A release only asks for a launch and a later tick
 * performs it, so frames are run between a drag and its checks. Real flights are used where the
 * path matters; elsewhere a landing is faked and the next frame handles it. The level countdown
 * starts at the first release, and the mask countdown runs only while the level's does, so several
 * tests begin with a drag too short to launch.
 */
#include "engine/media/animator.h"
#include "game/state/pref_keys.h"
#include "tests/game/play/game_scene.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(GameSceneTest, AShotFromDragToLandingToCountToWin) {
  start(0, 1);
  drag(0, 500);
  frame();  // the release asks; the next physics tick launches
  ASSERT_EQ(spy.named("launch").size(), 1u);
  const engine::Event launch = spy.named("launch")[0];
  // A straight upward drag of 500 pixels gives equal forward and upward speeds, and no sideways
  // speed because the drag has no horizontal part.
  EXPECT_DOUBLE_EQ(std::get<double>(*launch.field("X")), 37.5);
  EXPECT_DOUBLE_EQ(std::get<double>(*launch.field("Y")), 37.5);
  EXPECT_DOUBLE_EQ(std::get<double>(*launch.field("Z")), 0.0);
  EXPECT_FALSE(shown("empezar"));
  EXPECT_EQ(prefs.getInt(keys::kTiro), 1);

  runFor(1);
  ASSERT_EQ(spy.named("land").size(), 1u);
  EXPECT_EQ(std::get<std::string>(*spy.named("land")[0].field("tag")), "Pargela");
  EXPECT_TRUE(std::get<bool>(*spy.named("land")[0].field("counted")));
  EXPECT_EQ(text("infectados"), "1/1");
  EXPECT_THAT(outcomes(), ElementsAre("won 3"));
  EXPECT_TRUE(shown("superado"));
  EXPECT_TRUE(shown("panel"));
  EXPECT_FALSE(shown("playFinal")) << "the tutorial has no next level";
  EXPECT_EQ(prefs.getInt(keys::kLvlBus), 1);
  EXPECT_FALSE(prefs.contains(keys::kTotalEstrellas)) << "the tutorial records no stars";
  EXPECT_EQ(text("nivelFinal"), "1");
  EXPECT_EQ(text("infectadosFinal"), "1");

  runFor(2.5);
  const auto clips = sounds();
  // Only the presence of these clips is checked, so their order and any extra clips do not matter.
  EXPECT_THAT(clips, ::testing::IsSupersetOf({"soTirar", "soInfectado", "soTos", "soTresEstrllas"}));
  EXPECT_EQ(world.ui().find<engine::Image>("estrella")->picture, "fotoTresEstrella");
}

TEST_F(GameSceneTest, ARejectedDragStillStartsTheCountdown) {
  start(1, 1);
  // One pixel short of the 100 that a launch needs.
  drag(0, 99);
  EXPECT_TRUE(spy.named("launch").empty());
  EXPECT_TRUE(shown("empezar"));
  EXPECT_TRUE(controller().hecerTiro) << "a rejected request stays pending";
  runFor(2);
  // A little over 2 s has run, counting the frames of the drag, so just under 58 s remain, and the
  // display drops the fraction.
  EXPECT_EQ(text("tiempo"), "00:57");
  drag(0, -800);
  EXPECT_TRUE(spy.named("launch").empty()) << "a downward drag is rejected";
}

TEST_F(GameSceneTest, TheCountdownEndsAtTheFirstFrameWithLessThanHalfASecondLeft) {
  start(1, 3);
  drag(0, 10);  // rejected, starts the countdown
  // About 0.8 s remains, which reads as zero although the attempt is still on. Another 0.4 s takes
  // it below the half second at which the countdown ends.
  runFor(59.2);
  EXPECT_EQ(text("tiempo"), "00:00") << "the last second reads 00:00";
  EXPECT_THAT(outcomes(), IsEmpty());
  runFor(0.4);
  EXPECT_THAT(outcomes(), ElementsAre("failed 0")) << "a time-out with too few infected offers no second life";
  // Long enough for the delayed reload after a failure. The scene name is the same as before, so
  // the infected count is checked as well.
  runFor(1);
  EXPECT_EQ(world.sceneName(), "Joc");
  EXPECT_EQ(controller().controlInfectado, 0) << "the level was loaded afresh";
}

TEST_F(GameSceneTest, LandingOnSomeoneAlreadyInfectedPlacesTheRigButCountsNothing) {
  start(1, 1);
  fakeLanding("Pargela", false, {20, 5, 1});
  frame();
  EXPECT_EQ(controller().controlInfectado, 0);
  EXPECT_EQ(text("infectados"), "0/3");
  EXPECT_EQ(world.findByName("virusICamara")->transform().position(), engine::Vec3(20, 5, 1));
  EXPECT_EQ(world.findByName("camara")->transform().localPosition(), controlJuego::kAimView);
  EXPECT_THAT(sounds(), IsEmpty());
  // The virus may be thrown again from here, just as after a counted landing.
  EXPECT_TRUE(controller().tirar);
}

TEST_F(GameSceneTest, AMaskStartsADeathCountdownThatLosesTheVirus) {
  start(1, 1);
  // Without this release the mask countdown would stand still and the virus would never be lost.
  drag(0, 50);  // starts the level countdown
  fakeLanding("Mascara", false);
  frame();
  EXPECT_THAT(sounds(), ElementsAre("soTikTak"));
  EXPECT_TRUE(shown("tiempoMascara"));
  EXPECT_TRUE(shown("sangre"));
  EXPECT_EQ(text("tiempoMascara"), "5");
  // The first mask count starts at 5.5 and its display drops the fraction: after 4 s, 1.5 is left
  // and reads "1". One second later it reaches the half second at which the virus is lost.
  runFor(4.0);
  EXPECT_EQ(text("tiempoMascara"), "1");
  EXPECT_EQ(prefs.getInt(keys::kLevitar), 1);
  runFor(1.0);
  EXPECT_EQ(prefs.getInt(keys::kLevitar), 2) << "lost 5 s after the first landing on a mask";
  // The tick before only stored the loss; this frame handles it and shows the offer.
  frame();
  ASSERT_EQ(spy.named("lost").size(), 1u);
  EXPECT_THAT(outcomes(), ElementsAre("offer 0")) << "it had landed, so a second life is offered";
  EXPECT_FALSE(shown("tiempoMascara"));
}

TEST_F(GameSceneTest, LaunchingFromAMaskHidesTheCountdownAndStartsTheNextFromFive) {
  start(1, 1);
  fakeLanding("Mascara", false, {0, 0, 0});
  frames(3);
  drag(0, 300);
  frames(2);
  EXPECT_FALSE(shown("tiempoMascara"));
  EXPECT_EQ(prefs.getInt(keys::kMascara), 0);
  // The launch resets the count to 5, not to the 5.5 that the first one of an attempt starts with.
  EXPECT_FLOAT_EQ(controller().cuentaAtrasMascara, 5);
  EXPECT_EQ(world.findByName("camara")->transform().localPosition(), controlJuego::kChaseView);
}

TEST_F(GameSceneTest, EveryMaskCountdownBeatsFromItsFirstSecond) {
  start(1, 1);
  const auto* digits = world.ui().find("tiempoMascara")->object().get<engine::Animator>();
  drag(0, 50);  // starts the level countdown
  // The second pass is the telling one. The digits read "5" when the first count is left and "5"
  // again at the next landing, so a beat restarted only by a change of digits would be missed.
  for (int landing = 1; landing <= 2; ++landing) {
    SCOPED_TRACE("mask landing " + std::to_string(landing));
    fakeLanding("Mascara", false, {0, 0, 0});
    frame();
    ASSERT_EQ(text("tiempoMascara"), "5");
    EXPECT_EQ(digits->currentState(), "control mort mascara");
    EXPECT_LT(digits->stateTimeSeconds(), 2 * kFrame) << "the beat starts with the first shown second";
    drag(0, 300);  // away before the digits change
    frames(2);
    ASSERT_FALSE(shown("tiempoMascara"));
  }
}

TEST_F(GameSceneTest, TheMaskCountdownStandsWhileTheLevelCountdownDoes) {
  start(1, 1);
  fakeLanding("Mascara", false);
  // Twenty frames would take 0.4 s off a running count, so the untouched 5.5 shows that it stands.
  frames(20);
  EXPECT_FALSE(shown("tiempoMascara")) << "before the first release the level countdown stands";
  EXPECT_FLOAT_EQ(controller().cuentaAtrasMascara, 5.5f);
  EXPECT_FALSE(world.ui().find("tiempoMascara")->object().require<engine::Animator>().enabled());
}

TEST_F(GameSceneTest, AnAttendantMovesTheViewAndTheNextLaunchStopsTheWalkers) {
  start(2, 1);
  fakeLanding("Azafata", true, {5, 5, 5});
  frame();
  EXPECT_EQ(controller().controlInfectado, 1);
  EXPECT_EQ(world.findByName("camara")->transform().localPosition(), controlJuego::kAttendantView);
  EXPECT_EQ(std::get<std::string>(*spy.named("land")[0].field("tag")), "Azafata");
  // Leaving the attendant clears kAzafata and sets the pause flag, which stays set until the next
  // landing is handled.
  drag(0, 300);
  frames(2);
  EXPECT_EQ(prefs.getInt(keys::kPausaAzafata), 1);
  EXPECT_EQ(prefs.getInt(keys::kAzafata), 0);
  fakeLanding("Pargela", true);
  frame();
  EXPECT_EQ(prefs.getInt(keys::kPausaAzafata), 0) << "walkers walk again at the next landing";
}

TEST_F(GameSceneTest, WindChangesTheSidewaysSpeedEveryTickButNotInSlowFall) {
  start(1, 1);
  drag(0, 400);
  const float before = controller().Z;
  prefs.setInt(keys::kVientoDerecha, 1);
  frames(3);
  // Three ticks add 48, so one wind is worth 16 a tick. With both flags set the two pushes of 16
  // cancel, and Z keeps what it had gained.
  EXPECT_FLOAT_EQ(controller().Z, before + 48);
  prefs.setInt(keys::kVientoIzquierda, 1);
  frames(2);
  EXPECT_FLOAT_EQ(controller().Z, before + 48) << "both winds cancel";
}

TEST_F(GameSceneTest, TheDirectionSliderTurnsTheRigEveryFrame) {
  start(1, 1);
  world.ui().find<engine::Slider>("direccionCamara")->setValue(90);
  frame();
  // The rig throws along its local x axis, so its right vector is the forward direction. Turned by
  // 60 degrees it has x = cos 60 = 0.5 and z = -sin 60 = -0.866.
  const engine::Vec3 forward = world.findByName("virusICamara")->transform().right();
  EXPECT_NEAR(forward.x, 0.5f, 1e-5f) << "the slider stops at 60 degrees";
  EXPECT_NEAR(forward.z, -0.8660254f, 1e-5f);
}

}  // namespace
}  // namespace game::testing
