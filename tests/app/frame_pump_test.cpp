// The app's side of a frame: focus loss stops the game's time and writes the store, and the
// time spent in the background never reaches the game, even on a platform that calls no frames
// while hidden (a browser's hidden page). A recorded run hands the world whole microseconds that
// keep up with the clock; a replayed frame gets the time and fingers of its recording only.

#include "app/frame_pump.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"
#include "engine/prefs/memory_pref_store.h"

namespace app {
namespace {

/// A platform whose clock and events the test sets.
class ScriptedPlatform final : public engine::Platform {
 public:
  std::vector<engine::PlatformEvent> pollEvents() override {
    std::vector<engine::PlatformEvent> out;
    out.swap(events);
    return out;
  }
  void injectTouch(engine::TouchEventKind, engine::Vec2) override {}
  double nowSeconds() override { return now; }
  engine::Vec2 screenSizePx() const override { return {1080, 1920}; }
  engine::AudioOutput* audio() override { return nullptr; }
  engine::Haptics* haptics() override { return nullptr; }
  std::unique_ptr<engine::PrefStore> openPlayerStore(const engine::PrefReport&) override { return nullptr; }
  void present() override { ++presents; }
  void waitForRefresh() override { ++waits; }
  void runLoop(const FrameCallback& frame) override {
    while (frame()) {
    }
  }

  double now = 0;
  std::vector<engine::PlatformEvent> events;
  int presents = 0;
  int waits = 0;
};

/// Counts the store's flushes.
class CountingStore final : public engine::PrefStore {
 public:
  std::optional<engine::PrefValue> get(std::string_view key) const override { return memory.get(key); }
  void set(std::string_view key, engine::PrefValue value) override { memory.set(key, value); }
  void remove(std::string_view key) override { memory.remove(key); }
  void clear() override { memory.clear(); }
  std::vector<engine::PrefEntry> entries() const override { return memory.entries(); }
  void endFrame() override {}
  void flush() override { ++flushes; }
  void setWriteObserver(engine::PrefWriteObserver observer) override { memory.setWriteObserver(std::move(observer)); }
  engine::PrefSlot slot(std::string_view key) override { return memory.slot(key); }

  engine::MemoryPrefStore memory;
  int flushes = 0;
};

/// A platform whose clock and events the test sets, and a world with an empty scene.
class FramePumpTest : public ::testing::Test {
 protected:
  FramePumpTest() {
    world.registerScene("scene", [](engine::World&) {});
    world.startScene("scene");
  }

  ScriptedPlatform platform;
  CountingStore store;
  engine::World world{engine::WorldConfig{.prefs = &store}};
};

TEST_F(FramePumpTest, TimeInTheBackgroundNeverReachesTheGame) {
  FramePump pump(platform, world, nullptr);

  platform.now = 0.1;
  ASSERT_TRUE(pump.frame());
  const double before = world.timeSeconds();
  EXPECT_NEAR(before, 0.1, 1e-9);

  platform.events.push_back({.kind = engine::PlatformEventKind::FocusLost});
  platform.now = 0.2;
  ASSERT_TRUE(pump.frame());
  EXPECT_EQ(store.flushes, 1) << "hiding writes the store";
  EXPECT_EQ(world.timeSeconds(), before) << "no time passes while hidden";

  // No frames for a minute, then the page is shown again.
  platform.now = 60.2;
  platform.events.push_back({.kind = engine::PlatformEventKind::FocusGained});
  ASSERT_TRUE(pump.frame());
  EXPECT_EQ(world.timeSeconds(), before) << "the frame that comes back counts no time";
  platform.now = 60.25;
  ASSERT_TRUE(pump.frame());
  EXPECT_NEAR(world.timeSeconds(), before + 0.05, 1e-9);
}

TEST_F(FramePumpTest, AFrameThatDrawsNothingNewWaitsForTheRefreshAndTheGameGoesOn) {
  std::vector<bool> mustDraw;
  bool draws = true;
  FramePump pump(platform, world, nullptr, [&](bool must) {
    mustDraw.push_back(must);
    return draws || must;
  });

  const struct {
    std::vector<engine::PlatformEventKind> events;
    bool draws;
    bool mustDraw;
    int presents, waits;  ///< totals after the frame
  } frames[] = {
      {{}, true, false, 1, 0},
      {{}, false, false, 1, 1},
      {{}, false, false, 1, 2},
      {{engine::PlatformEventKind::Exposed}, false, true, 2, 2},
      {{}, false, false, 2, 3},
      {{engine::PlatformEventKind::FocusLost}, false, false, 2, 3},  // hidden: no frame at all
      {{engine::PlatformEventKind::FocusGained}, false, true, 3, 3},
      {{}, true, false, 4, 3},
  };
  double now = 0;
  std::size_t framesRun = 0;
  for (const auto& f : frames) {
    for (const engine::PlatformEventKind kind : f.events) platform.events.push_back({.kind = kind});
    draws = f.draws;
    platform.now = now += 0.25;
    const std::uint64_t worldFrames = world.frameCount();
    ASSERT_TRUE(pump.frame());
    const bool ran = world.frameCount() != worldFrames;
    if (ran) {
      ++framesRun;
      ASSERT_EQ(mustDraw.size(), framesRun);
      EXPECT_EQ(mustDraw.back(), f.mustDraw) << "frame " << framesRun;
    }
    EXPECT_EQ(platform.presents, f.presents) << "after frame " << framesRun;
    EXPECT_EQ(platform.waits, f.waits) << "after frame " << framesRun;
  }
  EXPECT_EQ(framesRun, 7u) << "every frame but the hidden one runs the world, drawn or not";
  // Every frame run counts its quarter second but the one back from the background.
  EXPECT_NEAR(world.timeSeconds(), 6 * 0.25, 1e-9) << "time passes in frames that draw nothing";
}

TEST_F(FramePumpTest, ARecordedFrameIsHandedWholeMicrosecondsThatKeepUpWithTheClock) {
  // A 60 Hz clock, a third of a microsecond off the whole on most readings.
  const double start = platform.now = 12.345;
  FramePump pump(platform, world, nullptr);
  std::vector<std::int64_t> micros;
  std::vector<double> handed;
  pump.recordFrames([&](const engine::FrameInput& input, std::int64_t realMicroseconds) {
    micros.push_back(realMicroseconds);
    handed.push_back(input.realSeconds);
  });
  for (int i = 1; i <= 600; ++i) {
    platform.now = start + i / 60.0;
    ASSERT_TRUE(pump.frame());
  }
  ASSERT_EQ(micros.size(), 600u);
  std::int64_t total = 0;
  for (std::size_t i = 0; i < micros.size(); ++i) {
    EXPECT_TRUE(micros[i] == 16666 || micros[i] == 16667) << micros[i];
    EXPECT_EQ(handed[i], static_cast<double>(micros[i]) / 1e6) << "what is recorded is what the frame was handed";
    total += micros[i];
  }
  EXPECT_EQ(total, 10'000'000) << "the remainders carry: ten seconds of clock are ten seconds of frames";

  // The frame back from the background is handed none, as without a recording.
  platform.events.push_back({.kind = engine::PlatformEventKind::FocusLost});
  platform.now += 5;
  ASSERT_TRUE(pump.frame());
  platform.events.push_back({.kind = engine::PlatformEventKind::FocusGained});
  platform.now += 5;
  ASSERT_TRUE(pump.frame());
  EXPECT_EQ(micros.size(), 601u) << "the hidden frame runs nothing and records nothing";
  EXPECT_EQ(micros.back(), 0);
}

TEST_F(FramePumpTest, WithoutARecordingTheFrameIsHandedTheClocksOwnMeasure) {
  FramePump pump(platform, world, nullptr);
  platform.now = 0.1;
  ASSERT_TRUE(pump.frame());
  platform.now = 0.1 + 1.0 / 60;
  ASSERT_TRUE(pump.frame());
  EXPECT_NEAR(world.timeSeconds(), 0.1 + 1.0 / 60, 1e-12) << "no rounding to microseconds";
}

TEST_F(FramePumpTest, AReplayedFrameTakesTheRecordingsTimeFingersAndScreenOnly) {
  FramePump pump(platform, world, nullptr);
  std::vector<engine::FrameInput> inputs;
  std::vector<engine::Vec2> screens;
  pump.recordFrames([&](const engine::FrameInput& input, std::int64_t) {
    inputs.push_back(input);
    screens.push_back(world.screenSizePx());
  });
  const engine::TouchEvent mouse{.fingerId = 0, .kind = engine::TouchEventKind::Down, .positionPx = {5, 5}};
  const engine::TouchEvent recorded{.fingerId = 7, .kind = engine::TouchEventKind::Down, .positionPx = {540.25f, 960}};

  // A frame of the window's own: the device's touch, then the queued one.
  platform.events.push_back({.kind = engine::PlatformEventKind::Touch, .touch = mouse});
  pump.queueTouch(recorded);
  platform.now = 0.02;
  ASSERT_TRUE(pump.frame());
  ASSERT_EQ(inputs.size(), 1u);
  ASSERT_EQ(inputs[0].touches.size(), 2u);
  EXPECT_EQ(inputs[0].touches[0].fingerId, 0);
  EXPECT_EQ(inputs[0].touches[1].fingerId, 7);

  // A replayed frame: the device's touch is dropped, the clock is not read for its time, the
  // focus does not stop it, and the recorded screen holds whatever the platform's.
  platform.events.push_back({.kind = engine::PlatformEventKind::FocusLost});
  platform.events.push_back({.kind = engine::PlatformEventKind::Touch, .touch = mouse});
  pump.queueTouch({.fingerId = 7, .kind = engine::TouchEventKind::Up, .positionPx = {540.25f, 1500}});
  pump.setScreenSizePx({1080, 2400});
  platform.now = 9.0;
  ASSERT_TRUE(pump.replayFrame(16'667));
  ASSERT_EQ(inputs.size(), 2u);
  ASSERT_EQ(inputs[1].touches.size(), 1u);
  EXPECT_EQ(inputs[1].touches[0].kind, engine::TouchEventKind::Up);
  EXPECT_EQ(inputs[1].realSeconds, 0.016667);
  EXPECT_EQ(screens[1].y, 2400) << "the platform's screen is 1080x1920";
  EXPECT_EQ(pump.screenSizePx().y, 2400);

  platform.events.push_back({.kind = engine::PlatformEventKind::Quit});
  EXPECT_FALSE(pump.replayFrame(16'667)) << "quitting ends a replay too";
}

}  // namespace
}  // namespace app
