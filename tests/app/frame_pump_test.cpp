// The app's side of a frame: focus loss stops the game's time and writes the store, and the
// time spent in the background never reaches the game, even on a platform that calls no frames
// while hidden (a browser's hidden page).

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

}  // namespace
}  // namespace app
