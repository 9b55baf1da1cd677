// Clips made after start-up arrive one at a time, each once and in their recipes' order, with at
// most one made clip waiting to be taken; a maker that goes early stops instead of making the rest.

#include "engine/audio/clip_maker.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine::testing {
namespace {

using namespace std::chrono_literals;

constexpr std::array<const char*, 5> kNames{"c0", "c1", "c2", "c3", "c4"};

std::string clipName(int i) {
  return kNames.at(static_cast<std::size_t>(i));
}

/// Recipes "c0".."cN-1"; clip i holds i + 1 samples of value i, and `made` counts the calls.
std::vector<ClipRecipe> countedRecipes(int n, std::atomic<int>& made) {
  std::vector<ClipRecipe> recipes;
  for (int i = 0; i < n; ++i) {
    recipes.push_back({clipName(i), [i, &made] {
                         ++made;
                         return SoundClip{.samples = std::vector<float>(static_cast<std::size_t>(i) + 1,
                                                                         static_cast<float>(i))};
                       }});
  }
  return recipes;
}

/// Takes until a clip comes, for up to two seconds.
std::optional<MadeClip> takeWhenMade(ClipMaker& maker) {
  for (int i = 0; i < 2000; ++i) {
    if (std::optional<MadeClip> clip = maker.take()) return clip;
    std::this_thread::sleep_for(1ms);
  }
  return std::nullopt;
}

class ClipMakerTest : public ::testing::TestWithParam<ClipMaker::Where> {};

TEST_P(ClipMakerTest, EveryClipArrivesOnceInOrderThenNoMore) {
  std::atomic<int> made{0};
  ClipMaker maker(countedRecipes(4, made), GetParam());
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(maker.done());
    const std::optional<MadeClip> clip = takeWhenMade(maker);
    ASSERT_TRUE(clip) << "clip " << i << " never came";
    EXPECT_EQ(clip->name, clipName(i));
    EXPECT_EQ(clip->clip.samples, std::vector<float>(static_cast<std::size_t>(i) + 1, static_cast<float>(i)))
        << "the clip is the one its recipe made";
  }
  EXPECT_TRUE(maker.done());
  EXPECT_FALSE(maker.take());
  EXPECT_EQ(made.load(), 4) << "each recipe is made once";
}

TEST_P(ClipMakerTest, NoRecipesIsDoneAtOnce) {
  ClipMaker maker({}, GetParam());
  EXPECT_TRUE(maker.done());
  EXPECT_FALSE(maker.take());
}

INSTANTIATE_TEST_SUITE_P(Where, ClipMakerTest,
                         ::testing::Values(ClipMaker::Where::OnAThread, ClipMaker::Where::WhenTaken),
                         [](const ::testing::TestParamInfo<ClipMaker::Where>& where) {
                           return where.param == ClipMaker::Where::OnAThread ? "OnAThread" : "WhenTaken";
                         });

TEST(ClipMaker, OnAThreadOnlyOneMadeClipWaitsToBeTaken) {
  std::atomic<int> made{0};
  ClipMaker maker(countedRecipes(5, made), ClipMaker::Where::OnAThread);
  for (int taken = 0; taken < 5; ++taken) {
    // Time enough for a maker that ran ahead to have made every clip.
    std::this_thread::sleep_for(20ms);
    EXPECT_LE(made.load(), taken + 1) << "after " << taken << " taken";
    ASSERT_TRUE(takeWhenMade(maker));
  }
  EXPECT_TRUE(maker.done());
}

TEST(ClipMaker, WhenTakenNothingIsMadeBeforeItIsAskedFor) {
  std::atomic<int> made{0};
  ClipMaker maker(countedRecipes(3, made), ClipMaker::Where::WhenTaken);
  EXPECT_EQ(made.load(), 0);
  ASSERT_TRUE(maker.take());
  EXPECT_EQ(made.load(), 1);
}

TEST(ClipMaker, AMakerThatGoesEarlyStopsAfterTheClipInHand) {
  std::atomic<int> made{0};
  std::atomic<bool> started{false};
  std::vector<ClipRecipe> recipes = countedRecipes(4, made);
  recipes.front().make = [&started] {
    started = true;
    std::this_thread::sleep_for(50ms);
    return SoundClip{.samples = {0.5f}};
  };
  {
    ClipMaker maker(std::move(recipes), ClipMaker::Where::OnAThread);
    while (!started) std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(made.load(), 0) << "the clips after the one being made are never made";
}

}  // namespace
}  // namespace engine::testing
