#include "game/state/pref_keys.h"
#include "tests/game/play/game_scene.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;

class SecondLifeTest : public GameSceneTest {
 protected:
  /// Lands once (so a loss offers the second life), then loses the virus.
  void loseAfterALanding() {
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
  EXPECT_TRUE(controller().temporizador) << "aiming stays open while perched: the tap's release restarts it";
  EXPECT_FALSE(shown("publicidad"));
  EXPECT_TRUE(shown("reEmpieza"));
  EXPECT_EQ(text("reEmpexarTexto"), "Loading");
  EXPECT_TRUE(ads.rewardedVideo().isShowing());
  EXPECT_FALSE(world.findByName("soFondo")->activeSelf());

  runFor(5);  // the video plays to its end and closes; the next frame tick starts the count
  EXPECT_THAT(spy.logLines(), ::testing::Contains("HandleRewardBasedVideoClosed event received"));
  EXPECT_EQ(prefs.getInt(keys::kPublicidad), 0);
  EXPECT_EQ(text("reEmpexarTexto"), "PLAY IN 3");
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
  const float fallSpeed = controller().Y;
  frames(5);
  EXPECT_NEAR(controller().Y, fallSpeed - 0.3f * 5, 1e-4f) << "slow fall: 0.3 more downward speed a tick";
  EXPECT_TRUE(controller().temporizador);
}

TEST_F(SecondLifeTest, ClosingTheVideoEarlyStillGivesTheSecondLife) {
  loseAfterALanding();
  tap("btnPublicidad");
  runFor(1);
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

class NoFillTest : public GameSceneTest {};

TEST_F(NoFillTest, AcceptingWithNoVideoShowsTheOfferAgainTwoSecondsLater) {
  engine::AdNetwork empty(engine::AdSettings{.fill = engine::AdFill::Never});
  engine::MemoryPrefStore store;
  engine::World noAds(engine::WorldConfig{.prefs = &store, .ads = &empty});
  engine::testing::EventSpy events(noAds.events());
  store.setInt(keys::kMapa, 1);
  store.setInt(keys::kLevel, 1);
  store.setInt(keys::kTutorial, 1);
  noAds.registerScene("Joc", buildTestGameScene);
  noAds.startScene("Joc");
  auto run = [&](double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 50 + 0.5); ++i) {
      empty.advance(0.02);
      noAds.runFrame(engine::FrameInput{.realSeconds = 0.02});
    }
  };
  auto tapOn = [&](std::string_view name) {
    const engine::Vec2 at = noAds.ui().centreOnScreen(*noAds.ui().find(name));
    noAds.runFrame(engine::FrameInput{.realSeconds = 0.02, .touches = {{.kind = engine::TouchEventKind::Down, .positionPx = at}}});
    noAds.runFrame(engine::FrameInput{.realSeconds = 0.02, .touches = {{.kind = engine::TouchEventKind::Up, .positionPx = at}}});
  };
  auto visible = [&](std::string_view name) { return noAds.ui().find(name)->shown(); };

  store.setInt(keys::kLevitar, 1);
  store.setInt(keys::kContar, 0);
  run(0.1);
  store.setInt(keys::kLevitar, 2);
  run(0.1);
  ASSERT_TRUE(visible("publicidad"));
  tapOn("btnPublicidad");
  EXPECT_TRUE(visible("reEmpieza"));
  run(1.9);
  EXPECT_FALSE(visible("publicidad"));
  run(0.2);
  EXPECT_TRUE(visible("publicidad"));
  EXPECT_FALSE(visible("reEmpieza"));
  EXPECT_TRUE(visible("wifi"));
  EXPECT_FALSE(noAds.findByName("soFondo")->activeSelf()) << "the music stays off";
}

}  // namespace
}  // namespace game::testing
