// A minute of every level of the table, headless at 60 frames a second: left alone, and with a
// throw every three seconds (20 throws; a lost throw reloads the level). Each iteration plays all
// 37 levels; the report is the slowest level's minute (worst_ms, and which level as the label).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <limits>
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

/// Each level's minute is the fastest of its runs (one a benchmark iteration): the work is the
/// same every time, so what a slower run adds is the machine's. The figure is the slowest level's;
/// the slowest single run is reported beside it.
void worstMinute(benchmark::State& state, bool throwing) {
  const std::vector<game::LevelId> table = game::controlMemoria().tableOrder();
  std::vector<double> fastest(table.size(), std::numeric_limits<double>::infinity());
  double slowestRun = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < table.size(); ++i) {
      const double ms = playMinute(table[i].mapa, table[i].nivel, throwing);
      fastest[i] = std::min(fastest[i], ms);
      slowestRun = std::max(slowestRun, ms);
    }
  }
  const auto slowest = static_cast<std::size_t>(std::max_element(fastest.begin(), fastest.end()) - fastest.begin());
  state.counters["worst_ms"] = fastest[slowest];
  state.counters["slowest_run_ms"] = slowestRun;
  state.SetLabel("slowest " + game::levelIdText(table[slowest].mapa, table[slowest].nivel));
}

void BM_MinuteOfEveryLevelLeftAlone(benchmark::State& state) {
  worstMinute(state, false);
}
BENCHMARK(BM_MinuteOfEveryLevelLeftAlone)->Unit(benchmark::kMillisecond)->Iterations(7);

void BM_MinuteOfEveryLevelWithTwentyThrows(benchmark::State& state) {
  worstMinute(state, true);
}
BENCHMARK(BM_MinuteOfEveryLevelWithTwentyThrows)->Unit(benchmark::kMillisecond)->Iterations(7);

}  // namespace
