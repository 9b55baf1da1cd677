// A minute of every level of the table, headless at 60 frames a second: left alone, and with a
// throw every three seconds (20 throws; a lost throw reloads the level). Each iteration plays all
// 37 levels and reports the slowest one's minute (worst_ms, and which level as the label).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "content/scenes/joc_scene.h"
#include "engine/ads/ad_network.h"
#include "engine/core/world.h"
#include "engine/prefs/memory_pref_store.h"
#include "game/state/controlMemoria.h"
#include "game/state/pref_keys.h"

namespace {

using namespace engine;

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kMinuteFrames = 3600;
constexpr int kFramesBetweenThrows = 180;

/// Plays one level's minute; returns its wall-clock milliseconds.
double playMinute(int map, int level, bool throwing) {
  MemoryPrefStore prefs;
  AdNetwork ads;
  World world{WorldConfig{.prefs = &prefs, .ads = &ads}};
  prefs.setInt(game::keys::kMapa, map);
  prefs.setInt(game::keys::kLevel, level);
  prefs.setInt(game::keys::kTutorial, 1);
  content::registerGameScenes(world);
  const auto started = std::chrono::steady_clock::now();
  world.startScene(game::scenes::kJoc);
  const Vec2 centre = world.screenSizePx() * 0.5f;
  for (int frame = 0; frame < kMinuteFrames; ++frame) {
    std::vector<TouchEvent> touches;
    if (throwing && frame % kFramesBetweenThrows == 10)
      touches.push_back({.kind = TouchEventKind::Down, .positionPx = centre});
    if (throwing && frame % kFramesBetweenThrows == 25) {
      touches.push_back({.kind = TouchEventKind::Up, .positionPx = centre + Vec2{0, 650}});
    }
    ads.advance(kFrameSeconds);
    world.runFrame(FrameInput{.realSeconds = kFrameSeconds, .touches = std::move(touches)});
  }
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

void worstMinute(benchmark::State& state, bool throwing) {
  const std::vector<game::LevelId> table = game::controlMemoria().tableOrder();
  double worst = 0;
  game::LevelId slowest;
  for (auto _ : state) {
    for (const game::LevelId& id : table) {
      const double ms = playMinute(id.mapa, id.nivel, throwing);
      if (ms > worst) {
        worst = ms;
        slowest = id;
      }
    }
  }
  state.counters["worst_ms"] = worst;
  state.SetLabel("slowest " + game::levelIdText(slowest.mapa, slowest.nivel));
}

void BM_MinuteOfEveryLevelLeftAlone(benchmark::State& state) {
  worstMinute(state, false);
}
BENCHMARK(BM_MinuteOfEveryLevelLeftAlone)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_MinuteOfEveryLevelWithTwentyThrows(benchmark::State& state) {
  worstMinute(state, true);
}
BENCHMARK(BM_MinuteOfEveryLevelWithTwentyThrows)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
