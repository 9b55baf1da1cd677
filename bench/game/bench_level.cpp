// The largest level ("2-11", 65 passengers in the plane): building its scene (again in a running
// world, and as the first build of a fresh world), and one headless frame (one physics step)
// while the virus flies.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>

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

/// Reports how many objects and components the built scene holds.
void countScene(benchmark::State& state, World& world) {
  std::size_t objects = 0;
  std::size_t components = 0;
  world.forEachObject([&](SceneObject& o) {
    ++objects;
    components += o.components().size();
  });
  state.counters["objects"] = static_cast<double>(objects);
  state.counters["components"] = static_cast<double>(components);
}

/// A rebuild: the scene before it ends, the new one is built.
void BM_BuildLargestLevel(benchmark::State& state) {
  LevelWorld level;
  for (auto _ : state) {
    level.world.startScene(game::scenes::kJoc);
    benchmark::DoNotOptimize(level.world.roots().size());
  }
  countScene(state, level.world);
}
BENCHMARK(BM_BuildLargestLevel)->Unit(benchmark::kMicrosecond);

/// The first build of a world: the scenes' registration and the build, nothing to end first. The
/// heap is handed back to the system before each, so the build meets fresh pages as a process's
/// first build does.
void BM_FirstBuildLargestLevel(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto prefs = std::make_unique<MemoryPrefStore>();
    auto ads = std::make_unique<AdNetwork>();
    prefs->setInt(game::keys::kMapa, 2);
    prefs->setInt(game::keys::kLevel, 11);
    prefs->setInt(game::keys::kTutorial, 1);
    auto world = std::make_unique<World>(WorldConfig{.prefs = prefs.get(), .ads = ads.get()});
    state.ResumeTiming();
    content::registerGameScenes(*world);
    world->startScene(game::scenes::kJoc);
    benchmark::DoNotOptimize(world->roots().size());
    state.PauseTiming();
    world.reset();
    malloc_trim(0);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstBuildLargestLevel)->Unit(benchmark::kMicrosecond);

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
