// The largest level ("2-11", 65 objects in the plane): building its scene, and one headless
// frame (one physics step) while the virus flies.

#include <benchmark/benchmark.h>

#include "content/scenes/joc_scene.h"
#include "engine/ads/ad_network.h"
#include "engine/core/world.h"
#include "engine/prefs/memory_pref_store.h"
#include "game/state/pref_keys.h"

namespace {

using namespace engine;

struct LevelWorld {
  MemoryPrefStore prefs;
  AdNetwork ads;
  World world{WorldConfig{.prefs = &prefs, .ads = &ads}};

  LevelWorld() {
    prefs.setInt(game::keys::kMapa, 2);
    prefs.setInt(game::keys::kLevel, 11);
    prefs.setInt(game::keys::kTutorial, 1);
    content::registerGameScenes(world);
  }
  void frame(std::vector<TouchEvent> touches = {}) {
    ads.advance(0.02);
    world.runFrame(FrameInput{.realSeconds = 0.02, .touches = std::move(touches)});
  }
  /// A throw straight up the aisle; the first frames after it are in flight.
  void launch() {
    const Vec2 centre = world.screenSizePx() * 0.5f;
    frame({{.kind = TouchEventKind::Down, .positionPx = centre}});
    frame({{.kind = TouchEventKind::Up, .positionPx = centre + Vec2{0, 650}}});
    frame();
  }
};

void BM_BuildLargestLevel(benchmark::State& state) {
  LevelWorld level;
  for (auto _ : state) {
    level.world.startScene(game::scenes::kJoc);
    benchmark::DoNotOptimize(level.world.roots().size());
  }
}
BENCHMARK(BM_BuildLargestLevel)->Unit(benchmark::kMicrosecond);

void BM_FrameInFlightLargestLevel(benchmark::State& state) {
  LevelWorld level;
  int framesLeft = 0;
  for (auto _ : state) {
    if (framesLeft == 0) {
      state.PauseTiming();
      level.world.startScene(game::scenes::kJoc);
      level.launch();
      framesLeft = 30;  // well within the flight of a force-6 throw
      state.ResumeTiming();
    }
    level.frame();
    --framesLeft;
  }
}
BENCHMARK(BM_FrameInFlightLargestLevel);

}  // namespace
