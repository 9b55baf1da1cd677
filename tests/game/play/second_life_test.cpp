/*
 * Follows the second life from a loss after a landing, through the offer and its rewarded video,
 * to the resume count and the slow fall. The first fixture plays on the shared test scene; the
 * second builds a world on its own ad network so that a video can be late or never come. Loss and
 * video closing both reach the controller through stored preferences that it reads in a later
 * frame, which is why the tests run frames after setting or causing them.
 */
#include <memory>

#include "engine/prefs/memory_pref_store.h"
#include "game/state/pref_keys.h"
#include "tests/game/play/game_scene.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;

class SecondLifeTest : public GameSceneTest {
 protected:
  /// Lands once (so a loss offers the second life), then loses the virus.
  void loseAfterALanding() {
    // The order matters: the short drag sets the countdown going without a launch, the landing
    // earns the offer, and only then does the value 2 in kLevitar report the loss. The landing
    // point is reused by the resume test.
    start(1, 1);
    drag(0, 50);  // the countdown runs
    fakeLanding("Pargela", true, {30, 2, 4});
    frame();
    runFor(1);
    prefs.setInt(keys::kLevitar, 2);
    frame();
    ASSERT_THAT(outcomes(), ElementsAre("offer 0"));
    ASSERT_TRUE(shown("publicidad"));
  }
};

TEST_F(SecondLifeTest, AWatchedVideoResumesWithAThreeSecondCountAndASlowFall) {
  loseAfterALanding();
  EXPECT_FALSE(controller().temporizador) << "the offer stops the countdown";
  tap("btnPublicidad");
  EXPECT_FALSE(controller().temporizador) << "the tap belongs to Watch: the countdown stands through the video";
  EXPECT_FALSE(shown("publicidad"));
  EXPECT_TRUE(shown("reEmpieza"));
  EXPECT_EQ(text("reEmpexarTexto"), "Loading");
  EXPECT_TRUE(ads.rewardedVideo().isShowing());
  EXPECT_FALSE(world.findByName("soFondo")->activeSelf());

  runFor(5);  // the video plays to its end and closes; the next frame tick starts the count
  EXPECT_THAT(spy.logLines(), ::testing::Contains("HandleRewardBasedVideoClosed event received"));
  // The closed flag is consumed when the count starts, so it cannot start a second one.
  EXPECT_EQ(prefs.getInt(keys::kPublicidad), 0);
  EXPECT_EQ(text("reEmpexarTexto"), "PLAY IN 3");
  // The rig comes back one unit short on x of the last landing: 30 becomes 29, while y and z stay
  // as they were.
  EXPECT_EQ(world.findByName("virusICamara")->transform().position(), engine::Vec3(29, 2, 4));
  EXPECT_TRUE(world.findByName("alive")->activeSelf());
  runFor(1);
  EXPECT_EQ(text("reEmpexarTexto"), "PLAY IN 2");
  runFor(1);
  EXPECT_EQ(text("reEmpexarTexto"), "PLAY IN 1");
  runFor(1);
  EXPECT_FALSE(shown("reEmpieza"));
  EXPECT_TRUE(world.findByName("soFondo")->activeSelf());
  EXPECT_TRUE(controller().cambiarCaida);
  EXPECT_EQ(prefs.getInt(keys::kLevitar), 0);
  EXPECT_FALSE(controller().hecerTiro) << "the launch request of that release is dropped";
  // The speed is read after the slow fall has begun, so only the change counts: five ticks at 0.3
  // each lower Y by 1.5.
  const float fallSpeed = controller().Y;
  frames(5);
  EXPECT_NEAR(controller().Y, fallSpeed - 0.3f * 5, 1e-4f) << "slow fall: 0.3 more downward speed a tick";
  EXPECT_TRUE(controller().temporizador);
}

TEST_F(SecondLifeTest, ClosingTheVideoEarlyStillGivesTheSecondLife) {
  loseAfterALanding();
  tap("btnPublicidad");
  runFor(1);
  // Closing after one second takes the same path as a full play, since the resume depends on the
  // video being closed and not on how much was watched.
  ads.rewardedVideo().close();
  frame();
  EXPECT_EQ(text("reEmpexarTexto"), "PLAY IN 3");
}

TEST_F(SecondLifeTest, DecliningRestartsTheLevel) {
  loseAfterALanding();
  tap("btnNoPublicidad");
  EXPECT_EQ(spy.named("scene").size(), 2u);
  EXPECT_EQ(world.timeScale(), 1.0f);
}

TEST_F(SecondLifeTest, TheOffersButtonsActOnlyWhileItStands) {
  loseAfterALanding();
  tap("btnPublicidad");
  runFor(5);  // the video plays to its end; the resume count begins
  ASSERT_EQ(text("reEmpexarTexto"), "PLAY IN 3");
  EXPECT_FALSE(shown("volver")) << "the count cannot be undone, so Back is not offered";
  // The handler is called directly because the hidden button could not be tapped.
  controller().OnClickReturn();  // a stray press all the same
  EXPECT_FALSE(shown("publicidad"));
  runFor(3);
  ASSERT_FALSE(shown("reEmpieza"));

  // Were the offer's buttons reachable in play, they would still do nothing.
  world.findByName("publicidad")->setActive(true);
  tap("btnPublicidad");
  EXPECT_FALSE(ads.rewardedVideo().isShowing()) << "no second video";
  tap("btnNoPublicidad");
  // The one scene event is the start in loseAfterALanding; a restart would make it 2.
  EXPECT_EQ(spy.named("scene").size(), 1u) << "no restart of the level in progress";
}

TEST_F(SecondLifeTest, ARealDragOverTheSceneDuringTheOfferStillStartsTheCountdown) {
  loseAfterALanding();
  // Unlike the tap on Watch, this touch belongs to no button, so its release starts the countdown
  // even though no throw comes of it.
  drag(0, -200);  // downward: rejected as a throw
  EXPECT_TRUE(controller().temporizador);
}

TEST_F(SecondLifeTest, AVideoClosedForAnotherAttemptResumesNothing) {
  start(1, 1);
  frames(2);
  // No offer was accepted in this attempt, so the flag must be cleared without showing the count
  // or changing the fall.
  prefs.setInt(keys::kPublicidad, 1);  // the shared network's flag, set for an earlier attempt
  frames(2);
  EXPECT_EQ(prefs.getInt(keys::kPublicidad), 0);
  EXPECT_FALSE(shown("reEmpieza"));
  EXPECT_FALSE(controller().activo);
  EXPECT_FALSE(controller().cambiarCaida);
}

/// The test scene on an ad network of its own, for videos that are slow to load or never come.
class SlowAdsTest : public ::testing::Test {
 protected:
  // The network is built before the world, which is given a pointer to it. The spy is attached
  // before the scene starts so that the first "scene" event is counted, and the preferences are
  // written first because the level is chosen from them.
  void start(engine::AdSettings settings) {
    network = std::make_unique<engine::AdNetwork>(settings);
    world = std::make_unique<engine::World>(engine::WorldConfig{.prefs = &store, .ads = network.get()});
    events = std::make_unique<engine::testing::EventSpy>(world->events());
    store.setInt(keys::kMapa, 1);
    store.setInt(keys::kLevel, 1);
    store.setInt(keys::kTutorial, 1);
    world->registerScene("Joc", buildTestGameScene);
    world->startScene("Joc");
  }
  // Runs ticks of 0.02 s, adding 0.5 before truncation so that a product such as 1.9 * 50 gives 95
  // ticks even if it falls slightly under. The network advances first, so what it reports is there
  // for the world's frame of the same tick.
  void run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 50 + 0.5); ++i) {
      network->advance(0.02);
      world->runFrame(engine::FrameInput{.realSeconds = 0.02});
    }
  }
  // Presses and releases in two separate frames at one position. These frames do not advance the
  // network, so taps add nothing to its load or video time. A failed assertion leaves only this
  // helper; the calling test goes on.
  void tapOn(std::string_view name) {
    ASSERT_TRUE(visible(name)) << name;
    const engine::Vec2 at = world->ui().centreOnScreen(*world->ui().find(name));
    world->runFrame(
        engine::FrameInput{.realSeconds = 0.02, .touches = {{.kind = engine::TouchEventKind::Down, .positionPx = at}}});
    world->runFrame(
        engine::FrameInput{.realSeconds = 0.02, .touches = {{.kind = engine::TouchEventKind::Up, .positionPx = at}}});
  }
  bool visible(std::string_view name) { return world->ui().find(name)->shown(); }
  /// Lands on someone already infected, then loses the virus: the offer shows.
  void loseAfterALanding() {
    // The landing is written straight into the preferences: kLevitar 1 reports it and kContar 0
    // keeps it from counting. It must be handled before the loss is set, or there would be no
    // landing to earn the offer.
    store.setInt(keys::kLevitar, 1);
    store.setInt(keys::kContar, 0);
    run(0.1);
    store.setInt(keys::kLevitar, 2);
    run(0.1);
    ASSERT_TRUE(visible("publicidad"));
  }

  // Members are destroyed in reverse order, so the spy goes first, then the world, and only then
  // the network and store that the world points to.
  engine::MemoryPrefStore store;
  std::unique_ptr<engine::AdNetwork> network;
  std::unique_ptr<engine::World> world;
  std::unique_ptr<engine::testing::EventSpy> events;
};

TEST_F(SlowAdsTest, AcceptingWithNoVideoShowsTheOfferAgainTwoSecondsLater) {
  start(engine::AdSettings{.fill = engine::AdFill::Never});
  loseAfterALanding();
  tapOn("btnPublicidad");
  EXPECT_TRUE(visible("reEmpieza"));
  run(1.9);
  EXPECT_FALSE(visible("publicidad"));
  run(0.2);
  EXPECT_TRUE(visible("publicidad"));
  EXPECT_FALSE(visible("reEmpieza"));
  EXPECT_TRUE(visible("wifi"));
  EXPECT_FALSE(world->findByName("soFondo")->activeSelf()) << "the music stays off";
}

TEST_F(SlowAdsTest, BackDuringLoadingReturnsToTheOfferAndAStaleWaitChangesNothing) {
  start(engine::AdSettings{.fill = engine::AdFill::Never});
  loseAfterALanding();
  tapOn("btnPublicidad");
  ASSERT_TRUE(visible("volver"));
  tapOn("volver");
  EXPECT_FALSE(visible("reEmpieza"));
  EXPECT_TRUE(visible("publicidad"));
  run(1.0);
  tapOn("btnPublicidad");  // a new try: its own two seconds of "Loading"
  // About 2.5 s have passed since the first try, beyond its two seconds, but only 1.5 s since the
  // second. The next 0.6 s takes the second past its own limit.
  run(1.5);
  EXPECT_TRUE(visible("reEmpieza")) << "the first try's wait ended, but it is no longer the one awaited";
  run(0.6);
  EXPECT_TRUE(visible("publicidad"));
  tapOn("btnNoPublicidad");
  EXPECT_EQ(events->named("scene").size(), 2u) << "declining from the offer restarts";
}

TEST_F(SlowAdsTest, TheNoVideoNoticeGoesOnceAVideoPlays) {
  start(engine::AdSettings{.loadDelaySeconds = 3, .videoLengthSeconds = 1});
  loseAfterALanding();
  tapOn("btnPublicidad");  // nothing loaded yet
  run(2.1);
  ASSERT_TRUE(visible("wifi"));
  run(1.0);
  // The network has now been advanced by 0.2 + 2.1 + 1.0 = 3.3 s, past its load delay of 3 s, so
  // this tap finds a video.
  tapOn("btnPublicidad");
  EXPECT_TRUE(network->rewardedVideo().isShowing());
  EXPECT_FALSE(visible("wifi"));
  // One second of video and three of counting leave about half a second of fall.
  run(4.5);  // the video, the resume count and into the slow fall
  EXPECT_FALSE(visible("reEmpieza"));
  EXPECT_FALSE(visible("wifi"));
}

}  // namespace
}  // namespace game::testing
