/*
 * Checks how ad requests are answered, filled or not, under each AdFill mode. The first tests go
 * through AdNetwork, loading banners and videos and reading their states; the later ones draw
 * straight from FillPolicy. Random answers come from a seed, so these tests repeat exactly from
 * run to run and can compare whole sequences.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ads/ad_network.h"
#include "engine/ads/fill_policy.h"

namespace engine {
namespace {

// Settings paired with the one answer that must hold for the whole run, so only settings with a
// certain outcome fit here.
struct FillCase {
  std::string name;
  AdSettings settings;
  bool fills;
};

void PrintTo(const FillCase& value, std::ostream* out) {
  *out << value.name;
}

class FillModeTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillModeTest, EveryRequestOfTheRunHasTheExpectedAnswer) {
  AdNetwork network(GetParam().settings);
  const bool fills = GetParam().fills;
  RewardedVideoService& video = network.rewardedVideo();
  for (int attempt = 0; attempt < 20; ++attempt) {
    const BannerHandle banner = network.createBanner("unit-b");
    ASSERT_TRUE(network.loadBanner(banner));
    ASSERT_TRUE(video.load("unit-v"));
    // The cases leave the load delay at its default, which this step has to cover.
    network.advance(1.0);
    ASSERT_EQ(network.banner(banner)->state, fills ? BannerState::Loaded : BannerState::Failed) << attempt;
    ASSERT_EQ(video.state(), fills ? VideoState::Loaded : VideoState::Failed) << attempt;
    // A filled video is shown and closed so that the next load is accepted. After a failed one
    // show() returns false, and the load can be retried directly.
    if (video.show()) video.close();
  }
}

// Covers the edges of Random: 0 and 1 must be certain, 7.0 counts as 1, and NaN gives no fills.
INSTANTIATE_TEST_SUITE_P(
    Modes, FillModeTest,
    ::testing::Values(
        FillCase{"Always", AdSettings{.fill = AdFill::Always}, true},
        FillCase{"Never", AdSettings{.fill = AdFill::Never}, false},
        FillCase{"RandomWithChanceZero", AdSettings{.fill = AdFill::Random, .fillChance = 0.0}, false},
        FillCase{"RandomWithChanceOne", AdSettings{.fill = AdFill::Random, .fillChance = 1.0}, true},
        FillCase{"RandomChanceAboveOneClamps", AdSettings{.fill = AdFill::Random, .fillChance = 7.0}, true},
        FillCase{"RandomChanceNanNeverFills",
                 AdSettings{.fill = AdFill::Random, .fillChance = std::numeric_limits<double>::quiet_NaN()}, false}),
    [](const ::testing::TestParamInfo<FillCase>& param) { return param.param.name; });

/// Load, wait out the delay, note the answer; repeated `count` times.
std::vector<bool> videoAnswers(std::uint64_t seed, int count) {
  AdNetwork network(AdSettings{.fill = AdFill::Random, .loadDelaySeconds = 0.5, .seed = seed, .fillChance = 0.5});
  std::vector<bool> answers;
  for (int i = 0; i < count; ++i) {
    network.rewardedVideo().load("unit-v");
    network.advance(0.5);
    answers.push_back(network.rewardedVideo().isLoaded());
    // A loaded video has to be used up before the next load; otherwise one fill would be read
    // again as the next answer.
    if (network.rewardedVideo().isLoaded()) {
      network.rewardedVideo().show();
      network.rewardedVideo().close();
    }
  }
  return answers;
}

TEST(RandomFillTest, SameSeedGivesTheSameRunAndAnotherSeedAnother) {
  const std::vector<bool> first = videoAnswers(42, 64);
  EXPECT_EQ(videoAnswers(42, 64), first);
  EXPECT_NE(videoAnswers(43, 64), first);
  // Guards against a constant sequence, which would pass the same-seed check without being random.
  const auto fills = std::count(first.begin(), first.end(), true);
  EXPECT_GT(fills, 0);
  EXPECT_LT(fills, 64);
}

// The busy policy makes 0, 1 or 2 banner draws before each video draw, 49 in all. If units shared
// one random stream, the video answers would shift out of step.
TEST(RandomFillTest, UnitAnswersDoNotDependOnOtherUnitsTraffic) {
  FillPolicy quiet(AdFill::Random, 7, 0.5);
  FillPolicy busy(AdFill::Random, 7, 0.5);
  std::vector<bool> quietAnswers;
  std::vector<bool> busyAnswers;
  for (int i = 0; i < 50; ++i) {
    quietAnswers.push_back(quiet.nextFill("video"));
    for (int j = 0; j < i % 3; ++j) busy.nextFill("banner");
    busyAnswers.push_back(busy.nextFill("video"));
  }
  EXPECT_EQ(quietAnswers, busyAnswers);
}

TEST(RandomFillTest, FillRateFollowsTheChance) {
  for (const double chance : {0.1, 0.3, 0.8}) {
    FillPolicy policy(AdFill::Random, 99, chance);
    constexpr int kDraws = 20000;
    int fills = 0;
    for (int i = 0; i < kDraws; ++i) fills += policy.nextFill("unit") ? 1 : 0;
    // The tolerance is 400 fills in 20000. At a chance of 0.3 the standard deviation is about 65
    // fills, so an even generator stays well inside it.
    EXPECT_NEAR(static_cast<double>(fills) / kDraws, chance, 0.02) << "chance " << chance;
  }
}

}  // namespace
}  // namespace engine
