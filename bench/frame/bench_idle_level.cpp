// The largest level ("2-11", the plane) left alone at 60 frames a second, as a minute of the
// level benchmark spends it: the cost of one idle frame once the scene stands (walking staff,
// passengers in their seats, the virus waiting for a throw), and of its physics step alone.

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "content/scenes/joc_scene.h"
#include "engine/ads/ad_network.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/memory_pref_store.h"
#include "game/state/pref_keys.h"

namespace {

using namespace engine;

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kMinuteFrames = 3600;

struct IdleLevel {
  MemoryPrefStore prefs;
  AdNetwork ads;
  World world{WorldConfig{.prefs = &prefs, .ads = &ads}};
  int framesLeft = 0;

  IdleLevel() {
    prefs.setInt(game::keys::kMapa, 2);
    prefs.setInt(game::keys::kLevel, 11);
    prefs.setInt(game::keys::kTutorial, 1);
    content::registerGameScenes(world);
  }
  /// A fresh scene every minute, so the frames measured are those of the level benchmark.
  void restartIfDue(benchmark::State& state) {
    if (framesLeft > 0) return;
    state.PauseTiming();
    world.startScene(game::scenes::kJoc);
    framesLeft = kMinuteFrames;
    state.ResumeTiming();
  }
  void frame() {
    ads.advance(kFrameSeconds);
    world.runFrame(FrameInput{.realSeconds = kFrameSeconds});
    --framesLeft;
  }
};

void BM_IdleFrameLargestLevel(benchmark::State& state) {
  IdleLevel level;
  for (auto _ : state) {
    level.restartIfDue(state);
    level.frame();
  }
  state.counters["colliders"] = static_cast<double>(level.world.physics().colliderCount());
}
BENCHMARK(BM_IdleFrameLargestLevel);

void BM_IdleMinuteLargestLevel(benchmark::State& state) {
  IdleLevel level;
  for (auto _ : state) {
    level.world.startScene(game::scenes::kJoc);
    for (int i = 0; i < kMinuteFrames; ++i) {
      level.ads.advance(kFrameSeconds);
      level.world.runFrame(FrameInput{.realSeconds = kFrameSeconds});
    }
  }
}
BENCHMARK(BM_IdleMinuteLargestLevel)->Unit(benchmark::kMillisecond);

/// As the level benchmark plays it: a fresh world, the scene built, a minute of frames; the
/// counters split the time between the build (the first frame included) and the other frames.
void BM_FreshWorldIdleMinuteLargestLevel(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  double buildMs = 0;
  double framesMs = 0;
  for (auto _ : state) {
    IdleLevel level;
    const auto started = Clock::now();
    level.world.startScene(game::scenes::kJoc);
    level.ads.advance(kFrameSeconds);
    level.world.runFrame(FrameInput{.realSeconds = kFrameSeconds});
    const auto built = Clock::now();
    for (int i = 1; i < kMinuteFrames; ++i) {
      level.ads.advance(kFrameSeconds);
      level.world.runFrame(FrameInput{.realSeconds = kFrameSeconds});
    }
    buildMs += std::chrono::duration<double, std::milli>(built - started).count();
    framesMs += std::chrono::duration<double, std::milli>(Clock::now() - built).count();
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["build_ms"] = buildMs / n;
  state.counters["frames_ms"] = framesMs / n;
}
BENCHMARK(BM_FreshWorldIdleMinuteLargestLevel)->Unit(benchmark::kMillisecond);

}  // namespace
