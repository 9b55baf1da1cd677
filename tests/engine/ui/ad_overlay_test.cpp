/*
 * Checks that the ad overlay follows the rewarded video: it comes up once a frame runs with the
 * video playing, shows progress, and leaves when its close button is tapped or the video ends. The
 * fixture moves the ad clock, the world and the overlay together, one step per frame.
 */
#include "engine/ui/ad_overlay.h"

#include <gtest/gtest.h>

#include "engine/ads/ad_network.h"
#include "engine/core/world.h"
#include "engine/prefs/memory_pref_store.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

class AdOverlayTest : public ::testing::Test {
 protected:
  AdOverlayTest() {
    world.registerScene("scene", [](World&) {});
    world.startScene("scene");
    // Loading takes 0.1 s here, so advancing 0.5 s makes sure show() finds a video ready.
    ads.rewardedVideo().load("unit");
    ads.advance(0.5);
  }

  // The order matters: ad time moves first, and sync() comes last so that it sees what this
  // frame's touches did.
  void frame(std::vector<TouchEvent> touches = {}) {
    ads.advance(1.0 / 60.0);
    world.runFrame(FrameInput{.realSeconds = 1.0 / 60.0, .touches = std::move(touches)});
    overlay.sync(world);
  }

  void tap(Vec2 at) {
    frame({TouchEvent{.fingerId = 1, .kind = TouchEventKind::Down, .positionPx = at}});
    frame({TouchEvent{.fingerId = 1, .kind = TouchEventKind::Up, .positionPx = at}});
  }

  MemoryPrefStore prefs;
  AdNetwork ads{AdSettings{.loadDelaySeconds = 0.1, .videoLengthSeconds = 2}};
  World world{WorldConfig{.prefs = &prefs, .ads = &ads}};
  AdOverlay overlay;
};

TEST_F(AdOverlayTest, TheOverlayShowsWhileTheVideoPlaysAndItsCloseButtonClosesIt) {
  frame();
  EXPECT_FALSE(overlay.shown());
  EXPECT_EQ(world.ui().find(AdOverlay::kCloseButtonName), nullptr);

  ASSERT_TRUE(ads.rewardedVideo().show());
  frame();
  ASSERT_TRUE(overlay.shown());
  Widget* close = world.ui().find(AdOverlay::kCloseButtonName);
  ASSERT_NE(close, nullptr);
  EXPECT_TRUE(close->shown());
  // It covers the scene: a tap anywhere else stops on the overlay's backdrop.
  EXPECT_NE(world.ui().hitTest({10, 10}), nullptr);
  // Two frames of a 2 s video give about 0.017, well inside the 0 to 0.1 bounds below.
  frame();
  const SceneObject* progressObject = world.findByName("adProgress");
  ASSERT_NE(progressObject, nullptr);
  const auto* progress = progressObject->get<Image>();
  ASSERT_NE(progress, nullptr);
  EXPECT_GT(progress->fillAmount(), 0.0f);
  EXPECT_LT(progress->fillAmount(), 0.1f);

  tap(world.ui().centreOnScreen(*close));
  EXPECT_FALSE(ads.rewardedVideo().isShowing());
  EXPECT_FALSE(overlay.shown());
  frame();
  EXPECT_EQ(world.ui().hitTest({10, 10}), nullptr) << "the overlay is gone";
}

TEST_F(AdOverlayTest, AVideoThatEndsByItselfTakesTheOverlayAway) {
  ASSERT_TRUE(ads.rewardedVideo().show());
  frame();
  ASSERT_TRUE(overlay.shown());
  // Two seconds take about 120 frames; the cap of 150 keeps a video that never ends from hanging
  // the test.
  for (int i = 0; i < 150 && ads.rewardedVideo().isShowing(); ++i) frame();
  EXPECT_FALSE(ads.rewardedVideo().isShowing());
  EXPECT_FALSE(overlay.shown());
}

}  // namespace
}  // namespace engine
