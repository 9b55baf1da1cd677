// Timelines driven by AdNetwork::advance(): when loads are answered and videos end.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "engine/ads/ad_network.h"
#include "tests/engine/ads/ads_test_support.h"

namespace engine {
namespace {

using ads_test::framesUntil;
using ads_test::loadVideo;

// Drives an AdNetwork through simulated time and checks on which frame requests are answered and
// videos end. Time moves only through advance(), so no test waits on a real clock. A video goes
// from idle to loading, loaded and showing, then back to idle, and the tests step it along that
// path while trying calls that must be refused on the way. The load timings are a table run
// through one parameterised test; the other cases are separate tests.
struct LoadTiming {
  // Also becomes the suffix of the test's name, so it must be unique in the table and hold only
  // characters GoogleTest accepts there.
  std::string name;
  double loadDelaySeconds;
  double stepSeconds;
  // Counted from 1: the first advance() after the request is frame 1.
  int loadedOnFrame;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LoadTiming; otherwise failures would show the struct's raw bytes.
void PrintTo(const LoadTiming& value, std::ostream* out) {
  *out << value.name;
}

class LoadTimingTest : public ::testing::TestWithParam<LoadTiming> {};

TEST_P(LoadTimingTest, BannerAndVideoLoadExactlyOnTheFrameTheDelayRunsOut) {
  const LoadTiming& timing = GetParam();
  AdNetwork network(AdSettings{.loadDelaySeconds = timing.loadDelaySeconds});
  const BannerHandle banner = network.createBanner("unit-b");
  ASSERT_TRUE(network.loadBanner(banner));
  ASSERT_TRUE(network.rewardedVideo().load("unit-v"));
  EXPECT_EQ(network.banner(banner)->state, BannerState::Loading);
  EXPECT_FALSE(network.rewardedVideo().isLoaded());

  // Checks every frame before the due one, so an early answer fails as surely as a late one. For a
  // due frame of 60, the loop covers 1 to 59.
  for (int frame = 1; frame < timing.loadedOnFrame; ++frame) {
    network.advance(timing.stepSeconds);
    ASSERT_EQ(network.banner(banner)->state, BannerState::Loading) << "frame " << frame;
    ASSERT_EQ(network.rewardedVideo().state(), VideoState::Loading) << "frame " << frame;
  }
  network.advance(timing.stepSeconds);
  EXPECT_EQ(network.banner(banner)->state, BannerState::Loaded);
  EXPECT_TRUE(network.rewardedVideo().isLoaded());
}

// A delay that ends between frames is answered on the first frame at or past it: 0.25 s in steps
// of 0.1 is still open at 0.2 and done at 0.3, frame 3. Sixty steps of 1/60 may miss 1.0 by a
// rounding error, yet the answer must not slip to frame 61. A zero delay still needs one
// advance(), since the test expects Loading right after the request.
INSTANTIATE_TEST_SUITE_P(Timings, LoadTimingTest,
                         ::testing::Values(LoadTiming{"OneSecondAt60Hz", 1.0, 1.0 / 60.0, 60},
                                           LoadTiming{"HalfSecondInTenths", 0.5, 0.1, 5},
                                           LoadTiming{"DelayBetweenFrames", 0.25, 0.1, 3},
                                           LoadTiming{"ZeroDelayAnswersOnNextFrame", 0.0, 1.0 / 60.0, 1},
                                           LoadTiming{"OneBigFrame", 2.0, 5.0, 1}),
                         [](const ::testing::TestParamInfo<LoadTiming>& param) { return param.param.name; });

TEST(AdTimelineTest, NegativeAndNanFramesDoNotMoveTheClock) {
  AdNetwork network(AdSettings{.loadDelaySeconds = 1.0});
  network.rewardedVideo().load("unit-v");
  network.advance(-5.0);
  // A NaN added to the clock would stay there, and no later comparison with a due time would hold.
  network.advance(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(network.nowSeconds(), 0.0);
  EXPECT_EQ(network.rewardedVideo().state(), VideoState::Loading);
  // Had the -5 counted, the clock would now stand at -4 and the video would still be loading.
  network.advance(1.0);
  EXPECT_DOUBLE_EQ(network.nowSeconds(), 1.0);
  EXPECT_TRUE(network.rewardedVideo().isLoaded());
}

TEST(AdTimelineTest, RepeatedLoadDoesNotRestartTheRequest) {
  AdNetwork network(AdSettings{.loadDelaySeconds = 1.0});
  RewardedVideoService& video = network.rewardedVideo();
  ASSERT_TRUE(video.load("unit-v"));
  network.advance(0.6);
  EXPECT_FALSE(video.load("unit-v"));
  // The clock reaches 1.0, the due time of the first request. A restart at 0.6 would have moved it
  // to 1.6.
  network.advance(0.4);
  EXPECT_TRUE(video.isLoaded()) << "a second load while loading must not restart the delay";
  EXPECT_FALSE(video.load("unit-v"));
  // A loaded video does not expire while it waits to be shown.
  network.advance(5.0);
  EXPECT_TRUE(video.isLoaded());
}

TEST(AdTimelineTest, ShowNeedsALoadedVideo) {
  AdNetwork network(AdSettings{.loadDelaySeconds = 1.0});
  RewardedVideoService& video = network.rewardedVideo();
  EXPECT_FALSE(video.show()) << "idle";
  video.load("unit-v");
  EXPECT_FALSE(video.show()) << "loading";
  network.advance(1.0);
  ASSERT_TRUE(video.show());
  EXPECT_FALSE(video.show()) << "already showing";
  EXPECT_FALSE(video.isLoaded());
  EXPECT_FALSE(video.load("unit-v")) << "no new request while the video plays";
  ASSERT_TRUE(video.close());
  EXPECT_EQ(video.state(), VideoState::Idle);
  EXPECT_FALSE(video.show()) << "a shown video is used up";
  // Closing leaves the service reusable, but only a fresh load makes show() succeed again.
  EXPECT_TRUE(loadVideo(network));
  EXPECT_TRUE(video.show());
}

TEST(AdTimelineTest, VideoClosesItselfAfterItsLengthAndHandlersHaveRunWhenAdvanceReturns) {
  AdNetwork network(AdSettings{.loadDelaySeconds = 0.0, .videoLengthSeconds = 5.0});
  RewardedVideoService& video = network.rewardedVideo();
  std::atomic<int> closes{0};
  video.subscribeClosed([&] { ++closes; });
  ASSERT_TRUE(loadVideo(network));
  ASSERT_TRUE(video.show());

  // Nine steps of 0.5 reach 4.5 s of the 5 s video; the tenth, after the loop, ends it. Halves are
  // exact in binary, so rounding plays no part.
  for (int frame = 1; frame < 10; ++frame) {
    network.advance(0.5);
    ASSERT_TRUE(video.isShowing()) << "frame " << frame;
    ASSERT_EQ(closes.load(), 0) << "frame " << frame;
  }
  network.advance(0.5);
  EXPECT_FALSE(video.isShowing());
  // Read straight after advance() with no waiting, so the handler must have finished by then.
  EXPECT_EQ(closes.load(), 1);
  network.advance(10.0);
  EXPECT_EQ(closes.load(), 1) << "one close, one delivery";
}

TEST(AdTimelineTest, ZeroLengthVideoClosesOnTheNextFrame) {
  AdNetwork network(AdSettings{.loadDelaySeconds = 0.0, .videoLengthSeconds = 0.0});
  std::atomic<int> closes{0};
  network.rewardedVideo().subscribeClosed([&] { ++closes; });
  ASSERT_TRUE(loadVideo(network));
  ASSERT_TRUE(network.rewardedVideo().show());
  EXPECT_TRUE(network.rewardedVideo().isShowing());
  // A step of zero still counts as a frame: show() leaves the video showing, and this call closes
  // it.
  network.advance(0.0);
  EXPECT_EQ(closes.load(), 1);
}

TEST(AdTimelineTest, InitializeMayBeCalledBeforeEveryRequest) {
  AdNetwork network;
  EXPECT_EQ(network.initializeCount(), 0U);
  EXPECT_EQ(network.initializedAppId(), "");
  for (int i = 0; i < 3; ++i) {
    network.initialize(network.settings().appId);
    network.createBanner(network.settings().bannerUnitId);
  }
  network.initialize("other-app");
  // Three calls in the loop plus this last one. Repeats are counted, not ignored, and the latest
  // app id replaces the earlier one.
  EXPECT_EQ(network.initializeCount(), 4U);
  EXPECT_EQ(network.initializedAppId(), "other-app");
  // Asking again with the same unit id adds another banner; it does not return the existing one.
  EXPECT_EQ(network.banners().size(), 3U);
}

}  // namespace
}  // namespace engine
