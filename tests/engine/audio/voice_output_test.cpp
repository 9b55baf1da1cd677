/*
 * Drives VoiceOutput against a fake device that records what it is told, so the tests can read
 * back clips, gains and voice states. The fixture builds both and keeps a raw pointer to the
 * device for inspection. Clip and voice ids count from 1 in the order they were made: the one-shot
 * pool of three comes first, so music voices start at 4. Tests end a clip by calling finish, which
 * lets them decide which voices are free.
 */
#include "engine/audio/voice_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "tests/engine/audio/fake_voice_device.h"

namespace engine::testing {
namespace {

// Each usable clip has a different first sample, which is how clipId tells the uploads apart; a
// new clip needs a value of its own.
SoundLibrary library() {
  SoundLibrary clips;
  clips.add("click", SoundClip{.samples = {0.1f, 0.2f}});
  clips.add("tune", SoundClip{.samples = {0.3f, 0.3f, 0.3f}});
  clips.add("other", SoundClip{.samples = {0.4f}});
  clips.add("broken", SoundClip{});
  return clips;
}

class VoiceOutputTest : public ::testing::Test {
 protected:
  explicit VoiceOutputTest(int oneShotVoices = 3, std::size_t voiceLimit = 64) {
    auto owned = std::make_unique<FakeVoiceDevice>(voiceLimit);
    // Taken before the move, since the unique_ptr is empty afterwards. VoiceOutput owns the device
    // from then on, so this pointer is good only while output lives.
    device = owned.get();
    output = std::make_unique<VoiceOutput>(std::move(owned), library(), VoiceOutputDef{.oneShotVoices = oneShotVoices});
  }

  /// The uploaded id of a clip, found by its first sample.
  std::uint32_t clipId(float firstSample) const {
    for (std::size_t i = 0; i < device->uploads.size(); ++i) {
      // Exact float comparison works because the tests look for the same literals the clips were
      // built from.
      if (device->uploads[i].samples.front() == firstSample) return static_cast<std::uint32_t>(i + 1);
    }
    return 0;
  }
  std::vector<std::uint32_t> voicesIn(VoiceState state) const {
    std::vector<std::uint32_t> ids;
    for (std::size_t i = 0; i < device->voices.size(); ++i) {
      if (device->voices[i].state == state) ids.push_back(static_cast<std::uint32_t>(i + 1));
    }
    return ids;
  }

  FakeVoiceDevice* device = nullptr;
  std::unique_ptr<VoiceOutput> output;
};

using Ids = std::vector<std::uint32_t>;

TEST_F(VoiceOutputTest, UploadsEveryClipAndMakesTheOneShotPool) {
  EXPECT_EQ(device->uploads.size(), 3u) << "the empty clip is refused by the device";
  EXPECT_TRUE(output->hasClip("click"));
  EXPECT_FALSE(output->hasClip("broken"));
  EXPECT_EQ(device->voices.size(), 3u);
  EXPECT_EQ(output->musicVoiceCount(), 0u);
}

TEST_F(VoiceOutputTest, OneShotPlaysItsClipWhereAndHowLoudItWasAsked) {
  output->playOneShot("click", {1, 2, 3}, 0.5f);
  ASSERT_EQ(voicesIn(VoiceState::Playing), Ids{1});
  const VoicePlay& play = device->at(1).last;
  EXPECT_EQ(play.clip, clipId(0.1f));
  EXPECT_FLOAT_EQ(play.gain, 0.5f);
  EXPECT_FALSE(play.loop);
  EXPECT_TRUE(play.positional);
  EXPECT_EQ(play.worldPosition, Vec3(1, 2, 3));
}

TEST_F(VoiceOutputTest, VolumeIsClampedToZeroToOne) {
  struct Case {
    float volume;
    float gain;
  };
  // NaN needs a case of its own: each comparison with it is false, so a plain std::clamp would
  // pass it through as the gain.
  for (const Case& c :
       {Case{-1, 0}, Case{0.25f, 0.25f}, Case{3, 1}, Case{std::numeric_limits<float>::quiet_NaN(), 0}}) {
    output->playOneShot("click", {}, c.volume);
    // Voice 1 is taken again in each case, so its count goes 1, 2, 3, 4 and stays the highest. On
    // a tie max_element returns the first.
    const auto playing = std::max_element(device->voices.begin(), device->voices.end(),
                                          [](const auto& a, const auto& b) { return a.plays < b.plays; });
    EXPECT_FLOAT_EQ(playing->last.gain, c.gain) << c.volume;
    // Frees the pool for the next case. With voice 1 still playing, the 0.25 shot would tie with
    // it on another voice, and the search would return the old gain of 0.
    for (std::uint32_t id = 1; id <= device->voices.size(); ++id) device->finish(id);
  }
}

TEST_F(VoiceOutputTest, UnknownOrRefusedClipsPlayNothing) {
  output->playOneShot("nope", {}, 1);
  output->playOneShot("broken", {}, 1);
  output->startMusic(7, "nope", 1, true);
  EXPECT_TRUE(voicesIn(VoiceState::Playing).empty());
  EXPECT_EQ(output->musicVoiceCount(), 0u);
}

TEST_F(VoiceOutputTest, PoolReusesFinishedVoicesThenCutsTheOldest) {
  output->playOneShot("click", {}, 1);
  output->playOneShot("click", {}, 1);
  output->playOneShot("click", {}, 1);
  EXPECT_EQ(voicesIn(VoiceState::Playing), (Ids{1, 2, 3})) << "each at once on a voice of its own";

  device->finish(2);
  output->playOneShot("other", {}, 1);
  EXPECT_EQ(device->at(2).plays, 2) << "the voice whose clip ended is taken first";
  EXPECT_EQ(device->at(2).last.clip, clipId(0.4f));

  // Voice 2 was restarted last, so by start time the voices now stand in the order 1, 3, 2, and
  // the three shots below cut them in that order.
  output->playOneShot("other", {}, 1);
  EXPECT_EQ(device->at(1).plays, 2) << "all busy: the one started longest ago is cut";
  output->playOneShot("other", {}, 1);
  EXPECT_EQ(device->at(3).plays, 2);
  output->playOneShot("other", {}, 1);
  EXPECT_EQ(device->at(2).plays, 3);
  EXPECT_EQ(device->voices.size(), 3u) << "no voice is made after the pool";
}

TEST_F(VoiceOutputTest, MusicKeepsOneVoicePerSourceAndReusesStoppedOnes) {
  output->startMusic(10, "tune", 0.6f, true);
  output->startMusic(20, "other", 1, false);
  ASSERT_EQ(output->musicVoiceCount(), 2u);
  const std::uint32_t first = 4;
  const std::uint32_t second = 5;
  EXPECT_EQ(device->at(first).last.clip, clipId(0.3f));
  EXPECT_FLOAT_EQ(device->at(first).last.gain, 0.6f);
  EXPECT_TRUE(device->at(first).last.loop);
  EXPECT_FALSE(device->at(first).last.positional) << "music is heard wherever the listener is";
  EXPECT_FALSE(device->at(second).last.loop);

  output->startMusic(10, "other", 1, true);
  EXPECT_EQ(output->musicVoiceCount(), 2u) << "a source plays one track: the new one replaces the old";
  EXPECT_EQ(device->at(first).last.clip, clipId(0.4f));
  EXPECT_EQ(device->at(first).plays, 2);

  output->stopMusic(10);
  output->stopMusic(99);
  EXPECT_EQ(device->at(first).state, VoiceState::Idle);
  EXPECT_EQ(device->at(second).state, VoiceState::Playing);

  output->startMusic(30, "tune", 1, true);
  EXPECT_EQ(output->musicVoiceCount(), 2u) << "the stopped source's voice is reused";
  EXPECT_EQ(device->at(first).state, VoiceState::Playing);

  output->startMusic(20, "nope", 1, true);
  EXPECT_EQ(device->at(second).state, VoiceState::Idle) << "starting an unknown clip still stops the old one";
}

TEST_F(VoiceOutputTest, ThePlayersLevelsScaleEveryGainAndReachTheMusicPlayingNow) {
  output->startMusic(10, "tune", 0.6f, true);
  output->startMusic(20, "other", 0.5f, true);
  // Leaves voice 5 idle, so the checks after setLevels can show that a level change does not wake
  // a stopped voice.
  output->stopMusic(20);
  const std::uint32_t music = 4;
  const std::uint32_t stopped = 5;
  // A gain is the asked volume times the level of its kind: 0.6 × 0.5 = 0.3 for the tune, then 0.8
  // × 0.25 = 0.2 for the click.
  output->setLevels({.music = 0.5f, .sounds = 0.25f});
  EXPECT_FLOAT_EQ(device->at(music).last.gain, 0.3f) << "the playing tune follows at once";
  EXPECT_EQ(device->at(music).state, VoiceState::Playing);
  EXPECT_EQ(device->at(stopped).state, VoiceState::Idle);
  output->playOneShot("click", {0, 0, 0}, 0.8f);
  EXPECT_FLOAT_EQ(device->at(1).last.gain, 0.2f);
  output->startMusic(30, "other", 1, true);
  EXPECT_FLOAT_EQ(device->at(stopped).last.gain, 0.5f) << "new music starts at its level";

  output->setLevels({.music = 2, .sounds = std::numeric_limits<float>::quiet_NaN()});
  EXPECT_EQ(output->levels(), (AudioLevels{.music = 1, .sounds = 0})) << "clamped; NaN is silence";
  // The tune's own 0.6 has to be kept apart from the scaled gain: multiplying the last gain of 0.3
  // by the new level of 1 would leave it at 0.3.
  EXPECT_FLOAT_EQ(device->at(music).last.gain, 0.6f) << "back to the source's own volume";
  output->playOneShot("click", {0, 0, 0}, 1);
  EXPECT_FLOAT_EQ(device->at(2).last.gain, 0.0f);
}

TEST_F(VoiceOutputTest, PauseHoldsEverythingAndResumeGoesOn) {
  output->playOneShot("click", {}, 1);
  output->playOneShot("click", {}, 1);
  device->finish(2);
  output->startMusic(1, "tune", 1, true);
  output->setPaused(true);
  EXPECT_TRUE(output->paused());
  EXPECT_EQ(voicesIn(VoiceState::Paused), (Ids{1, 4}));

  // Voice 2 is free, so only the pause can be the reason this shot is not played.
  output->playOneShot("other", {}, 1);
  EXPECT_EQ(device->at(2).plays, 1) << "one-shots asked for while paused are dropped";
  output->startMusic(2, "other", 1, true);
  EXPECT_EQ(device->at(5).state, VoiceState::Paused) << "music started while paused waits";
  output->setPaused(true);
  EXPECT_EQ(voicesIn(VoiceState::Paused), (Ids{1, 4, 5}));

  output->setPaused(false);
  EXPECT_EQ(voicesIn(VoiceState::Playing), (Ids{1, 4, 5}));
  EXPECT_EQ(device->at(2).state, VoiceState::Idle) << "a finished one-shot is not brought back";
}

TEST_F(VoiceOutputTest, MusicOfAClipNotYetHeldStartsWhenTheClipArrives) {
  // A request for a clip that is not held is remembered with its source, volume and loop flag, and
  // takes no voice while it waits.
  output->startMusic(1, "late", 0.5f, true);
  output->startMusic(2, "late", 1, true);
  output->startMusic(3, "later", 1, true);
  output->stopMusic(2);
  EXPECT_EQ(output->musicVoiceCount(), 0u);

  SoundLibrary arrivals;
  arrivals.add("late", SoundClip{.samples = {0.7f}});
  // Same name as a held clip but a different sample: only the other arrival is uploaded, taking
  // the count from 3 to 4.
  arrivals.add("click", SoundClip{.samples = {0.9f}});
  output->addClips(arrivals);
  EXPECT_EQ(device->uploads.size(), 4u) << "a clip already held is not uploaded again";
  ASSERT_EQ(output->musicVoiceCount(), 1u) << "source 2 was stopped while it waited";
  const FakeVoiceDevice::Voice& late = device->at(4);
  EXPECT_EQ(late.state, VoiceState::Playing);
  EXPECT_EQ(late.last.clip, clipId(0.7f));
  EXPECT_FLOAT_EQ(late.last.gain, 0.5f);
  EXPECT_TRUE(late.last.loop);

  output->setPaused(true);
  arrivals.add("later", SoundClip{.samples = {0.8f}});
  // The library still carries the two earlier clips, so handing it over again must upload just the
  // new one, which source 3 has been waiting for.
  output->addClips(arrivals);
  ASSERT_EQ(output->musicVoiceCount(), 2u);
  EXPECT_EQ(device->at(5).state, VoiceState::Paused) << "arriving while paused, it starts held";
  EXPECT_EQ(device->uploads.size(), 5u);
}

TEST_F(VoiceOutputTest, ListenerGoesToTheDevice) {
  const Quat turned = glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0));
  output->setListener({5, 6, 7}, turned);
  EXPECT_EQ(device->listenerPosition, Vec3(5, 6, 7));
  EXPECT_EQ(device->listenerRotation, turned);
}

class VoicelessOutput : public VoiceOutputTest {
 protected:
  // Asks for four one-shot voices from a device that can make none.
  VoicelessOutput() : VoiceOutputTest(4, 0) {}
};

// Goes through playing, pausing, resuming and stopping with no voice to act on, so each call has
// to cope with an empty pool.
TEST_F(VoicelessOutput, PlaysNothingAndDoesNotFail) {
  output->playOneShot("click", {}, 1);
  output->startMusic(1, "tune", 1, true);
  output->setPaused(true);
  output->setPaused(false);
  output->stopMusic(1);
  EXPECT_TRUE(device->voices.empty());
  EXPECT_EQ(output->musicVoiceCount(), 0u);
}

}  // namespace
}  // namespace engine::testing
