// The largest level ("2-11", the plane) left alone at 60 frames a second, as a minute of the
// level benchmark spends it: the cost of one idle frame once the scene stands (walking staff,
// passengers in their seats, the virus waiting for a throw), and of its physics step alone.

#include <benchmark/benchmark.h>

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

}  // namespace
