/*
 * Drives a real OpenAL device through uploads, voices and state changes, then the AudioOutput
 * built on top of it. Each fixture test opens its own device in SetUp(), uploads generated beeps
 * and reads voice states back, waiting in real time where a clip has to run out. The last two
 * tests go through makeOpenAlOutput(), which needs a filled SoundLibrary and opens its own device.
 */
#include "engine/audio/openal/openal_device.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "engine/audio/openal/openal_output.h"

// These tests drive OpenAL Soft's silent "null" backend when nothing else is asked for, so they
// run on machines without a sound card and never make noise; they skip when no device opens.

namespace engine::testing {
namespace {

// A square wave with a period of 100 samples, so no synth code is needed here.
SoundClip beep(double seconds) {
  SoundClip clip;
  const auto n = static_cast<std::size_t>(seconds * clip.sampleRateHz);
  for (std::size_t i = 0; i < n; ++i) clip.samples.push_back(i % 100 < 50 ? 0.2f : -0.2f);
  return clip;
}

class OpenAlDeviceTest : public ::testing::Test {
 protected:
  // The last argument 0 keeps a driver already set in the environment. It runs before the suite's
  // first SetUp(), so the variable is in place when a device is opened.
  static void SetUpTestSuite() { setenv("ALSOFT_DRIVERS", "null", 0); }

  void SetUp() override {
    device = OpenAlDevice::open();
    // Skipping in SetUp() also skips the test body, so the tests can use the pointer unchecked.
    if (device == nullptr) GTEST_SKIP() << "no OpenAL device opens here";
  }

  /// Waits up to `seconds` of real time for `voice` to reach `state`.
  bool waitFor(std::uint32_t voice, VoiceState state, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (device->state(voice) != state) {
      // The steady clock is immune to changes of the system time. The deadline makes a voice that
      // never gets there fail the test instead of hanging it.
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }

  std::unique_ptr<OpenAlDevice> device;
};

TEST_F(OpenAlDeviceTest, PlaysPausesResumesAndStops) {
  // A full second, so the clip shouldn't run out while the states below are read.
  const std::uint32_t clip = device->uploadClip(beep(1.0));
  const std::uint32_t voice = device->createVoice();
  ASSERT_NE(clip, 0u);
  ASSERT_NE(voice, 0u);
  EXPECT_EQ(device->state(voice), VoiceState::Idle);

  device->setListener({10, 20, 30}, glm::angleAxis(glm::radians(45.0f), Vec3(0, 1, 0)));
  device->play(voice, {.clip = clip, .gain = 0.5f, .positional = true, .worldPosition = {100, 0, 400}});
  EXPECT_EQ(device->state(voice), VoiceState::Playing);
  device->pause(voice);
  EXPECT_EQ(device->state(voice), VoiceState::Paused);
  device->resume(voice);
  EXPECT_EQ(device->state(voice), VoiceState::Playing);
  device->stop(voice);
  EXPECT_EQ(device->state(voice), VoiceState::Idle);
  device->resume(voice);
  EXPECT_EQ(device->state(voice), VoiceState::Idle) << "resume only takes up a paused voice";
  EXPECT_EQ(device->takeError(), AL_NO_ERROR);
}

TEST_F(OpenAlDeviceTest, OneShotsEndByThemselvesAndLoopsDoNot) {
  const std::uint32_t shortClip = device->uploadClip(beep(0.05));
  const std::uint32_t oneShot = device->createVoice();
  const std::uint32_t music = device->createVoice();
  device->play(oneShot, {.clip = shortClip});
  device->play(music, {.clip = shortClip, .loop = true, .positional = false});
  EXPECT_TRUE(waitFor(oneShot, VoiceState::Idle, 5.0)) << "a 50 ms clip ends well within 5 s";
  EXPECT_EQ(device->state(music), VoiceState::Playing);
  // Looping has to be switched off again by this play; if it stuck from the one before, the voice
  // would never become idle.
  device->play(music, {.clip = shortClip, .loop = false, .positional = false});
  EXPECT_TRUE(waitFor(music, VoiceState::Idle, 5.0)) << "a voice may be played again with other settings";
  EXPECT_EQ(device->takeError(), AL_NO_ERROR);
}

TEST_F(OpenAlDeviceTest, RefusesEmptyClips) {
  EXPECT_EQ(device->uploadClip(SoundClip{}), 0u);
  // Samples alone are not enough: a clip with a rate of zero is refused as well.
  EXPECT_EQ(device->uploadClip(SoundClip{.sampleRateHz = 0, .samples = {0.1f}}), 0u);
  EXPECT_FALSE(device->deviceName().empty());
}

TEST_F(OpenAlDeviceTest, OutputPlaysTheGameSideOfTheInterface) {
  // Closes the fixture's device first, so the output opens its own with no other one held by this
  // test.
  device.reset();
  SoundLibrary clips;
  clips.add("blip", beep(0.2));
  clips.add("song", beep(0.5));
  std::unique_ptr<AudioOutput> output = makeOpenAlOutput(clips);
  ASSERT_NE(output, nullptr);
  output->setListener({0, 0, 0}, Quat{1, 0, 0, 0});
  output->playOneShot("blip", {0, 0, 100}, 1);
  // An unknown name must be harmless; the calls after it still have to work.
  output->playOneShot("missing", {0, 0, 0}, 1);
  output->startMusic(1, "song", 0.6f, true);
  output->setPaused(true);
  output->setPaused(false);
  output->stopMusic(1);
  // The cast is to a reference, so an output of another type throws and fails the test.
  EXPECT_TRUE(dynamic_cast<VoiceOutput&>(*output).hasClip("song"));
}

TEST(OpenAlOutput, NamedDeviceThatDoesNotExistGivesNull) {
  // This test doesn't use the fixture, so it has to choose the driver itself.
  setenv("ALSOFT_DRIVERS", "null", 0);
  SoundLibrary clips;
  clips.add("blip", beep(0.1));
  EXPECT_EQ(makeOpenAlOutput(clips, {.deviceName = "no such output device"}), nullptr)
      << "the caller falls back to the headless output";
}

}  // namespace
}  // namespace engine::testing
