/*
 * Drives a VideoPlayer frame by frame and checks its clock, its playing flag and the number of
 * times it reports an end. Frames advance the clock by the world's scaled time, and a clip that
 * does not loop stops at its length and reports once. The fixture counts those reports through a
 * listener, and the last test checks that an image showing a player lets go of it when the player
 * is destroyed.
 */
#include "engine/media/video_player.h"

#include <gtest/gtest.h>

#include "engine/ui/raw_image.h"
#include "tests/engine/media/media_test_world.h"

namespace engine::testing {
namespace {

constexpr double kFrame = 0.125;
const VideoClip kIntro{.name = "intro", .lengthSeconds = 1.0};
const VideoClip kAd{.name = "ad", .lengthSeconds = 0.5};

class VideoTest : public MediaWorld {
 protected:
  // The listener is attached after the player is built, and the counter is shared by the players a
  // test adds.
  VideoPlayer& addPlayer(VideoPlayerDef def = {}) {
    VideoPlayer& player = world.createObject("Tv").add<VideoPlayer>(std::move(def));
    player.addFinishedListener([this] { ++finishedCount; });
    return player;
  }
  int finishedCount = 0;
};

TEST_F(VideoTest, SetClipPlaysItForItsLengthThenStops) {
  VideoPlayer& player = addPlayer();
  EXPECT_FALSE(player.isPlaying());
  player.setClip(&kIntro);
  EXPECT_TRUE(player.isPlaying());
  const VideoClip* loaded = player.clip();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->name, "intro");
  EXPECT_NE(loaded, &kIntro) << "the player keeps its own copy";
  frames(4, kFrame);
  EXPECT_EQ(player.timeSeconds(), 0.5);
  EXPECT_EQ(player.normalizedTime(), 0.5);
  // The frame number is the time multiplied by the given rate: 0.5 s at 30 frames a second is
  // frame 15.
  EXPECT_EQ(player.frameNumber(30), 15);
  // Seven frames make 0.875 s, one short of the end, and the eighth lands exactly on 1.0 s.
  frames(3, kFrame);
  EXPECT_TRUE(player.isPlaying());
  EXPECT_EQ(finishedCount, 0);
  frames(1, kFrame);
  EXPECT_FALSE(player.isPlaying());
  EXPECT_EQ(player.timeSeconds(), 1.0);
  EXPECT_EQ(finishedCount, 1);
  frames(3, kFrame);
  EXPECT_EQ(player.timeSeconds(), 1.0);
  EXPECT_EQ(finishedCount, 1);
}

TEST_F(VideoTest, SetClipRestartsFromZero) {
  VideoPlayer& player = addPlayer();
  player.setClip(&kIntro);
  frames(3, kFrame);
  player.setClip(&kAd);
  EXPECT_EQ(player.timeSeconds(), 0);
  const VideoClip* loaded = player.clip();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->name, "ad");
  EXPECT_NE(loaded, &kAd) << "the player keeps its own copy";
  frames(4, kFrame);
  EXPECT_FALSE(player.isPlaying());
  // Setting the clip that has just ended starts it afresh, even though it is the same clip.
  player.setClip(&kAd);
  EXPECT_TRUE(player.isPlaying());
  EXPECT_EQ(player.timeSeconds(), 0);
  // A null clip unloads the player, and clip() then returns null.
  player.setClip(nullptr);
  EXPECT_FALSE(player.isPlaying());
  EXPECT_EQ(player.clip(), nullptr);
}

TEST_F(VideoTest, ZeroTimeScaleAndDisablingFreezeIt) {
  VideoPlayer& player = addPlayer();
  player.setClip(&kIntro);
  frames(2, kFrame);
  world.setTimeScale(0);
  frames(5, kFrame);
  EXPECT_EQ(player.timeSeconds(), 0.25);
  // A clock frozen by zero time scale still counts as playing, unlike one that was paused or
  // stopped.
  EXPECT_TRUE(player.isPlaying());
  world.setTimeScale(1);
  player.object().setActive(false);
  frames(2, kFrame);
  EXPECT_EQ(player.timeSeconds(), 0.25);
  // Showing the object goes on from 0.25 s, while an Animator would restart its default state
  // here.
  player.object().setActive(true);
  frames(1, kFrame);
  EXPECT_EQ(player.timeSeconds(), 0.375);
}

TEST_F(VideoTest, PauseStopAndPlay) {
  VideoPlayer& player = addPlayer();
  player.play();
  EXPECT_FALSE(player.isPlaying()) << "nothing to play without a clip";
  player.setClip(&kAd);
  frames(2, kFrame);
  player.pause();
  frames(2, kFrame);
  EXPECT_EQ(player.timeSeconds(), 0.25);
  player.play();
  // Resuming from 0.25 s, two frames reach the ad's length of 0.5 s and end it.
  frames(2, kFrame);
  EXPECT_FALSE(player.isPlaying());
  player.play();
  EXPECT_EQ(player.timeSeconds(), 0) << "play after the end starts over";
  frames(1, kFrame);
  player.stop();
  EXPECT_FALSE(player.isPlaying());
  EXPECT_EQ(player.timeSeconds(), 0);
}

TEST_F(VideoTest, LoopingClipWrapsAndReportsEachEnd) {
  VideoPlayer& player = addPlayer({.loop = true});
  player.setClip(&kAd);
  // Five frames are 0.625 s, which wraps a 0.5 s clip to 0.125 s; the four below bring the total
  // to 1.125 s, past the ends at 0.5 s and 1.0 s.
  frames(5, kFrame);
  EXPECT_TRUE(player.isPlaying());
  EXPECT_EQ(player.timeSeconds(), 0.125);
  frames(4, kFrame);
  EXPECT_EQ(finishedCount, 2);
}

TEST_F(VideoTest, PlayOnStartStartsALoadedClipOnTheFirstTick) {
  VideoPlayer& waiting = addPlayer({.clip = kIntro});
  VideoPlayer& autoplay = addPlayer({.clip = kIntro, .playOnStart = true});
  EXPECT_FALSE(waiting.isPlaying());
  // Adding the player does not start it yet; the first frame both starts it and advances it by
  // that frame's length.
  EXPECT_FALSE(autoplay.isPlaying());
  frames(1, kFrame);
  EXPECT_FALSE(waiting.isPlaying());
  EXPECT_TRUE(autoplay.isPlaying());
  EXPECT_EQ(autoplay.timeSeconds(), kFrame);
}

TEST_F(VideoTest, RawImageShowsAPlayerUntilItsObjectIsDestroyed) {
  VideoPlayer& player = addPlayer();
  RawImage& screen = world.createObject("Screen").add<RawImage>(RectPx{0, 0, 1080, 600});
  screen.setSource(&player);
  EXPECT_EQ(screen.video(), &player);
  EXPECT_TRUE(screen.hasSource());
  world.destroy(player.object());
  // After this frame the player reference must not be used, so the checks ask only the image.
  frames(1);
  EXPECT_EQ(screen.video(), nullptr);
  EXPECT_FALSE(screen.hasSource());
}

}  // namespace
}  // namespace engine::testing
