/*
 * Checks the life of banners in an AdNetwork, from creation through loading to destruction, on
 * simulated time. Each test asks for a load, moves the clock with advance() and then reads the
 * state back through banner() or banners(), so a result can depend on the seconds passed in but
 * not on real time. Handles tie the steps together: they must stay distinct, and stop working once
 * their banner is destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ads/ad_network.h"

namespace engine {
namespace {

class BannerTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so clock, handles and banners start afresh. The
  // one-second delay is what the advance() calls below are measured against.
  AdNetwork network_{AdSettings{.loadDelaySeconds = 1.0}};
};

TEST_F(BannerTest, TwoBannersLiveAtOnceAndDestroyingOneLeavesTheOther) {
  const BannerHandle first = network_.createBanner("unit-a", BannerSize::Standard, BannerPosition::Bottom);
  const BannerHandle second = network_.createBanner("unit-b", BannerSize::Standard, BannerPosition::Top);
  ASSERT_TRUE(first.valid());
  ASSERT_TRUE(second.valid());
  EXPECT_NE(first, second);
  ASSERT_TRUE(network_.loadBanner(first));
  ASSERT_TRUE(network_.loadBanner(second));
  // Both loads were requested at time 0, so one step of exactly the delay must finish them
  // together.
  network_.advance(1.0);

  // The index checks rely on banners() listing in creation order.
  std::vector<BannerInfo> live = network_.banners();
  ASSERT_EQ(live.size(), 2U);
  EXPECT_EQ(live[0].handle, first);
  EXPECT_EQ(live[1].handle, second);

  EXPECT_TRUE(network_.destroyBanner(first));
  live = network_.banners();
  ASSERT_EQ(live.size(), 1U);
  EXPECT_EQ(live[0].handle, second);
  EXPECT_EQ(live[0].unitId, "unit-b");
  EXPECT_EQ(live[0].position, BannerPosition::Top);
  EXPECT_EQ(live[0].state, BannerState::Loaded);
  EXPECT_FALSE(network_.banner(first).has_value());
}

// A refused destroy or load must report false and leave the surviving banner alone.
TEST_F(BannerTest, DestroyingTwiceOrUnknownHandlesIsHarmless) {
  const BannerHandle banner = network_.createBanner("unit-a");
  const BannerHandle kept = network_.createBanner("unit-b");
  EXPECT_TRUE(network_.destroyBanner(banner));
  EXPECT_FALSE(network_.destroyBanner(banner));
  EXPECT_FALSE(network_.destroyBanner(BannerHandle{}));
  // A value well past those issued here stands for a handle that was not handed out.
  EXPECT_FALSE(network_.destroyBanner(BannerHandle{kept.value + 100}));
  EXPECT_FALSE(network_.loadBanner(banner)) << "a destroyed banner cannot load";
  ASSERT_EQ(network_.banners().size(), 1U);
  EXPECT_EQ(network_.banners()[0].handle, kept);
}

TEST_F(BannerTest, HandlesAreNotReusedAfterDestroy) {
  const BannerHandle first = network_.createBanner("unit-a");
  network_.destroyBanner(first);
  const BannerHandle second = network_.createBanner("unit-a");
  EXPECT_NE(first, second);
  EXPECT_FALSE(network_.destroyBanner(first)) << "the stale handle must not reach the new banner";
  EXPECT_TRUE(network_.banner(second).has_value());
}

// The request is due at 1.0 s. The banner goes at 0.5 s and the clock runs on to 1.5 s, so a
// request that outlived its banner would have reported by then.
TEST_F(BannerTest, DestroyWhileLoadingDropsTheRequest) {
  std::vector<AdEvent> events;
  network_.setReporter([&](const AdReport& report) { events.push_back(report.event); });
  const BannerHandle banner = network_.createBanner("unit-a");
  network_.loadBanner(banner);
  network_.advance(0.5);
  network_.destroyBanner(banner);
  network_.advance(1.0);
  EXPECT_TRUE(network_.banners().empty());
  EXPECT_EQ(std::count(events.begin(), events.end(), AdEvent::BannerLoaded), 0);
}

TEST_F(BannerTest, LoadIsRefusedWhileLoadingOrLoaded) {
  const BannerHandle banner = network_.createBanner("unit-a");
  // banner() returns an optional, so the arrow is valid here only because the handle is still
  // live.
  EXPECT_EQ(network_.banner(banner)->state, BannerState::Created);
  EXPECT_TRUE(network_.loadBanner(banner));
  EXPECT_FALSE(network_.loadBanner(banner));
  network_.advance(1.0);
  EXPECT_EQ(network_.banner(banner)->state, BannerState::Loaded);
  EXPECT_FALSE(network_.loadBanner(banner));
  EXPECT_EQ(network_.banner(banner)->state, BannerState::Loaded);
}

// A failed load must leave the banner loadable, with the full delay counted again: each round is
// still loading after 0.25 s and fails at 0.5 s.
TEST(BannerNoFillTest, FailedBannerCanRetryAndFailsAgain) {
  AdNetwork network(AdSettings{.fill = AdFill::Never, .loadDelaySeconds = 0.5});
  const BannerHandle banner = network.createBanner("unit-a");
  for (int attempt = 0; attempt < 3; ++attempt) {
    ASSERT_TRUE(network.loadBanner(banner)) << "attempt " << attempt;
    network.advance(0.25);
    EXPECT_EQ(network.banner(banner)->state, BannerState::Loading);
    network.advance(0.25);
    EXPECT_EQ(network.banner(banner)->state, BannerState::Failed);
  }
}

}  // namespace
}  // namespace engine
