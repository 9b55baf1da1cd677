/*
 * Runs the game scene through its opening videos on simulated frames and checks what is shown,
 * stored and allowed at each stage. The checks depend on accumulated time: a wait carries the
 * scene just past the next clip end or delay, so changing one duration shifts all the checks after
 * it.
 */
#include "game/state/pref_keys.h"
#include "tests/game/play/game_scene.h"

namespace game::testing {
namespace {

// The test scene's player starts with its own 1-second clip; then come two clips of 2 seconds.
class TutorialVideosTest : public GameSceneTest {
 protected:
  void SetUp() override { start(0, 1, /*tutorialSeen=*/false); }
  // Gives an empty name when the player has no clip, so a comparison fails cleanly instead of
  // following a null pointer.
  std::string clipOnPlayer() {
    const engine::VideoClip* clip = controller().videoPlayer->clip();
    return clip ? clip->name : "";
  }
  bool playing() { return controller().videoPlayer->isPlaying(); }
};

TEST_F(TutorialVideosTest, ClipsPlayInOrderReplayUntilNextAndEndWithTheEndButton) {
  runFor(0.5);
  EXPECT_EQ(clipOnPlayer(), "intro");
  runFor(0.6);
  EXPECT_EQ(clipOnPlayer(), "clip0") << "after the scene's own playback comes the first clip";
  EXPECT_FALSE(shown("nextVideo"));

  // The first clip began about 0.1 s ago, so 2.1 s more passes its 2-second end, and the 2.0 s
  // after that passes the wait before its replay.
  runFor(2.1);
  EXPECT_FALSE(playing());
  EXPECT_TRUE(shown("nextVideo")) << "the next button shows when a clip has ended";
  runFor(2.0);
  EXPECT_TRUE(playing()) << "and the clip replays two seconds later";
  EXPECT_TRUE(shown("nextVideo")) << "the button stays while it replays";

  tap("nextVideo");
  EXPECT_EQ(clipOnPlayer(), "clip1");
  EXPECT_FALSE(shown("nextVideo"));
  runFor(2.2);
  EXPECT_FALSE(controller().final) << "the last clip has ended: the video part is over";
  EXPECT_TRUE(shown("endVidio"));
  EXPECT_FALSE(shown("nextVideo"));
  EXPECT_EQ(text("tiempo"), "01:00") << "no touch was read during the videos";

  tap("endVidio");
  EXPECT_FALSE(shown("videoTutorial"));
  EXPECT_FALSE(shown("fondoNegro"));
  EXPECT_EQ(prefs.getInt(keys::kTutorial), 1);
  EXPECT_TRUE(world.findByName("soFondo")->activeSelf());
  EXPECT_FALSE(world.findByName("soTutorial")->activeSelf());
  EXPECT_FALSE(controller().tirar);
  runFor(1.05);
  EXPECT_TRUE(controller().tirar) << "aiming opens a second later";
  EXPECT_FALSE(controller().activo) << "the empty launch request it makes is rejected";
  drag(0, 500);
  frames(2);
  // Nothing clears the spy during this test, so a count of one also shows that the rejected empty
  // request reported no launch.
  EXPECT_EQ(spy.named("launch").size(), 1u);
}

// Uses the base fixture because the SetUp above would already have started the scene with the
// tutorial unseen.
TEST_F(GameSceneTest, WithTheTutorialSeenNoVideoRunsAndAimingIsOpen) {
  start(0, 1, /*tutorialSeen=*/true);
  EXPECT_FALSE(world.findByName("videoPlayer")->activeSelf());
  EXPECT_FALSE(controller().final);
  EXPECT_TRUE(controller().tirar);
}

}  // namespace
}  // namespace game::testing
