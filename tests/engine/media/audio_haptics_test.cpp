/*
 * Plays sounds, music and haptics on the headless backends and checks what they report. One-shots
 * and haptics come back as events recorded by the world fixture, while music raises no sound event
 * and is read from the backend's list of playing tracks. The parameterised test runs one stop and
 * resume scenario over several ways of silencing a source, and the scene test follows music
 * through a scene change.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/media/headless_audio.h"
#include "engine/media/headless_haptics.h"
#include "engine/media/music_source.h"
#include "tests/engine/media/media_test_world.h"

namespace engine::testing {
namespace {

using Clips = std::vector<std::string>;

class AudioTest : public MediaWorld {
 protected:
  // The cast to a reference throws std::bad_cast if the world was built with another backend, so a
  // wrong setup fails at once.
  HeadlessAudio& audio() { return dynamic_cast<HeadlessAudio&>(world.audio()); }
};

TEST_F(AudioTest, OneShotsAreReportedWithClipAndVolume) {
  world.audio().playOneShot("splat", {1, 2, 3}, 0.5f);
  // Pausing the audio does not keep a one-shot from being reported: "coin" is played after this
  // and still expected.
  world.audio().setPaused(true);
  world.audio().playOneShot("coin", {0, 0, 0}, 1.0f);
  const auto sounds = named("sound");
  // This must be an ASSERT, since the lines below index into the vector and would read past its
  // end if an event were lacking.
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_EQ(std::get<std::string>(*sounds[0].field("clip")), "splat");
  EXPECT_DOUBLE_EQ(std::get<double>(*sounds[0].field("volume")), 0.5);
  EXPECT_EQ(std::get<std::string>(*sounds[1].field("clip")), "coin");
  EXPECT_TRUE(audio().paused());
}

TEST_F(AudioTest, AOneShotIsReportedAtTheVolumeTheSoundLevelLeavesIt) {
  // The reported volume is the requested one times the sounds level, here 0.5 * 0.5 = 0.25.
  world.audio().setLevels({.music = 1, .sounds = 0.5f});
  world.audio().playOneShot("splat", {0, 0, 0}, 0.5f);
  world.audio().setLevels({.music = 0.2f, .sounds = 1});
  world.audio().playOneShot("splat", {0, 0, 0}, 0.5f);
  const auto sounds = named("sound");
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_DOUBLE_EQ(std::get<double>(*sounds[0].field("volume")), 0.25);
  EXPECT_DOUBLE_EQ(std::get<double>(*sounds[1].field("volume")), 0.5) << "the music's level is not the sounds'";
}

TEST_F(AudioTest, HapticsSwitchedOffReachNoMotorUntilSwitchedOnAgain) {
  EXPECT_TRUE(world.haptics().on()) << "on until switched";
  world.haptics().setOn(false);
  world.haptics().pulse();
  world.haptics().refusal();
  EXPECT_TRUE(named("haptic").empty());
  // What was asked for while haptics were off is dropped, not queued, so only the refusal after
  // this line may show up.
  world.haptics().setOn(true);
  world.haptics().refusal();
  const auto haptics = named("haptic");
  ASSERT_EQ(haptics.size(), 1u);
  EXPECT_EQ(std::get<std::string>(*haptics[0].field("kind")), "refusal");
}

TEST_F(AudioTest, MusicIsTrackedPerSourceAndNotReported) {
  HeadlessAudio& out = audio();
  out.startMusic(1, "menu", 1, true);
  out.startMusic(2, "ambience", 0.3f, true);
  EXPECT_EQ(out.playingMusic(), (Clips{"menu", "ambience"}));
  // Starting again on source 1 replaces "menu" and puts the new track at the end of the list, so
  // the order in the expected lists matters.
  out.startMusic(1, "level", 1, true);
  EXPECT_EQ(out.playingMusic(), (Clips{"ambience", "level"})) << "a source plays one track at a time";
  out.stopMusic(2);
  // Stopping a source that never started anything is harmless.
  out.stopMusic(99);
  EXPECT_EQ(out.playingMusic(), Clips{"level"});
  EXPECT_TRUE(named("sound").empty());
  out.setListener({0, 5, -10}, Quat{1, 0, 0, 0});
  EXPECT_EQ(out.listenerPosition(), Vec3(0, 5, -10));
}

// One way to silence a source and, unless resume is null, the way to bring it back. These are
// plain function pointers, so the lambdas given for them cannot capture.
struct MusicCase {
  const char* name;
  void (*stop)(SceneObject& object, MusicSource& source);
  void (*resume)(SceneObject& object, MusicSource& source);
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const MusicCase& c, std::ostream* os) {
  *os << c.name;
}

class MusicFollowsActiveFlag : public AudioTest, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(MusicFollowsActiveFlag, StopsAndRestarts) {
  SceneObject& level = world.createObject("Level");
  SceneObject& speaker = level.createChild("Speaker");
  MusicSource& music = speaker.add<MusicSource>(MusicDef{.clip = "theme", .volume = 0.8f});
  EXPECT_TRUE(music.playing());
  EXPECT_EQ(audio().playingMusic(), Clips{"theme"});
  GetParam().stop(speaker, music);
  // The check waits for a frame, so a stop may take effect at once or during that frame.
  frames(1);
  EXPECT_TRUE(audio().playingMusic().empty());
  // This return has to come before the next use of music, because that reference no longer names a
  // living object once the parent was destroyed.
  if (GetParam().resume == nullptr) return;  // destroyed: nothing left to resume
  EXPECT_FALSE(music.playing());
  GetParam().resume(speaker, music);
  EXPECT_TRUE(music.playing());
  EXPECT_EQ(audio().playingMusic(), Clips{"theme"});
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Flags, MusicFollowsActiveFlag,
    ::testing::Values(MusicCase{"OwnObject", [](SceneObject& o, MusicSource&) { o.setActive(false); },
                                [](SceneObject& o, MusicSource&) { o.setActive(true); }},
                      MusicCase{"Parent", [](SceneObject& o, MusicSource&) { o.parent()->setActive(false); },
                                [](SceneObject& o, MusicSource&) { o.parent()->setActive(true); }},
                      MusicCase{"Component", [](SceneObject&, MusicSource& m) { m.setEnabled(false); },
                                [](SceneObject&, MusicSource& m) { m.setEnabled(true); }},
                      MusicCase{"Destroyed", [](SceneObject& o, MusicSource&) { o.world().destroy(*o.parent()); },
                                nullptr}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(AudioTest, MusicBuiltInactiveStartsWhenShownAndStopsWithItsScene) {
  world.registerScene("menu", [](World& w) {
    SceneObject& speaker = w.createObject("Speaker");
    speaker.add<MusicSource>(MusicDef{.clip = "menu"});
    SceneObject& hidden = w.createObject("Later");
    hidden.add<MusicSource>(MusicDef{.clip = "later"});
    // The object is hidden after its source was added, and by the time the scene has started its
    // track must not be playing.
    hidden.setActive(false);
  });
  world.registerScene("empty", [](World&) {});
  ASSERT_TRUE(world.startScene("menu"));
  EXPECT_EQ(audio().playingMusic(), Clips{"menu"});
  world.findByName("Later")->setActive(true);
  EXPECT_EQ(audio().playingMusic(), (Clips{"menu", "later"}));
  ASSERT_TRUE(world.startScene("empty"));
  EXPECT_TRUE(audio().playingMusic().empty());
}

TEST_F(MediaWorld, HapticsAreReportedByKind) {
  world.haptics().pulse();
  world.haptics().refusal();
  world.haptics().pulse();
  std::vector<std::string> kinds;
  for (const Event& e : named("haptic")) kinds.push_back(std::get<std::string>(*e.field("kind")));
  EXPECT_EQ(kinds, (std::vector<std::string>{"pulse", "refusal", "pulse"}));
}

}  // namespace
}  // namespace engine::testing
