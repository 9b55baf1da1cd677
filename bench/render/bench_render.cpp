// Drawing costs, offscreen at 540x960 on the machine's EGL driver.
//
//   BM_StartToFirstMenuFrame   from nothing to the first menu frame drawn and finished: the
//                              EGL context, the renderer (font atlas, shaders, linked from the
//                              player's program cache as the window's are, meshes), the
//                              world with its scenes, the menu scene built, one frame run and
//                              drawn. Run first, so the driver is loaded cold.
//   BM_DrawLargestLevel        the main thread's CPU time to draw one frame of the plane level
//                              with the most shapes (gathering, batching, buffer uploads, draw
//                              calls), the world's own frame and glFinish() excluded. Mesa is
//                              switched to its no-op pipe (GALLIUM_NOOP=1) so the rasteriser
//                              costs nothing; GF_BENCH_RASTERISE=1 keeps llvmpipe drawing.
//   BM_StillFrame              the same level's frame once nothing has changed since the last
//                              picture: what a window pays to find that it need not draw.

#include <benchmark/benchmark.h>
#include <GLES3/gl3.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/game_view.h"
#include "app/sim/game_session.h"
#include "engine/core/world.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/offscreen/offscreen_platform.h"
#include "engine/prefs/memory_pref_store.h"
#include "engine/render/shape_mesh.h"
#include "engine/render/program_binary_folder.h"
#include "engine/render/shape_set.h"

namespace {

double threadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

void chooseDriver() {
  const char* rasterise = std::getenv("GF_BENCH_RASTERISE");
  if (!(rasterise && std::string(rasterise) == "1")) setenv("GALLIUM_NOOP", "1", 0);
}

app::SimOptions levelOptions(int map, int level) {
  app::SimOptions options;
  options.scene = "Joc";
  options.fresh = true;
  options.map = map;
  options.level = level;
  options.screenSizePx = {540, 960};
  options.sets.emplace_back("Tutorial", engine::PrefValue{std::int32_t{1}});
  return options;
}

std::size_t shapeCount(engine::World& world) {
  std::size_t count = 0;
  world.forEachObject([&count](engine::SceneObject& o) {
    if (!o.activeInHierarchy()) return;
    count += o.get<engine::ShapeMesh>() != nullptr;
    if (const auto* set = o.get<engine::ShapeSet>()) count += set->size();
  });
  return count;
}

/// The plane level (map 2) with the most shapes once it has started.
int largestPlaneLevel(std::size_t& shapes) {
  int best = 1;
  shapes = 0;
  for (int level = 1; level <= 12; ++level) {
    engine::MemoryPrefStore store;
    engine::HeadlessPlatform platform(engine::HeadlessPlatformDef{.screenSizePx = {540, 960}});
    app::GameSession session(levelOptions(2, level), store, platform, nullptr);
    std::ostringstream err;
    if (!session.start(err)) continue;
    for (int i = 0; i < 30; ++i) session.pump().frame();
    const std::size_t n = shapeCount(session.world());
    if (n > shapes) {
      shapes = n;
      best = level;
    }
  }
  return best;
}

void BM_StartToFirstMenuFrame(benchmark::State& state) {
  // The machine's own driver, which the window starts on: the no-op pipe of the later
  // benchmarks would leave out the driver's shader work.
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    auto since = [&start] { return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(); };
    engine::OffscreenPlatform platform(engine::OffscreenPlatformDef{.sizePx = {540, 960}});
    state.counters["contextMs"] = since();
    // As the window starts: the programs come from the player's program cache when they can.
    engine::ProgramBinaryFolder programs(app::programCacheFolder());
    app::GameView view(platform.glFlavour(), &programs);
    state.counters["rendererMs"] = since();
    engine::MemoryPrefStore store;
    app::SimOptions options;
    options.scene = "Menu";
    options.fresh = true;
    app::GameSession session(options, store, platform, nullptr);
    std::ostringstream err;
    if (!session.start(err)) state.SkipWithError("no menu scene");
    state.counters["sceneMs"] = since();
    session.pump().frame();
    view.draw(session.world(), platform.screenSizePx());
    glFinish();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_StartToFirstMenuFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

/// The plane level with the most shapes, offscreen at 540x960, half a second into its play.
struct LargestLevel {
  explicit LargestLevel(benchmark::State& state) {
    if (!session.start(err)) state.SkipWithError("the level does not start");
    for (int i = 0; i < 30; ++i) session.pump().frame();
  }

  std::size_t shapes = (chooseDriver(), 0);
  int level = largestPlaneLevel(shapes);
  engine::OffscreenPlatform platform{engine::OffscreenPlatformDef{.sizePx = {540, 960}}};
  app::GameView view{platform.glFlavour()};
  engine::MemoryPrefStore store;
  app::GameSession session{levelOptions(2, level), store, platform, nullptr};
  std::ostringstream err;
};

void BM_DrawLargestLevel(benchmark::State& state) {
  LargestLevel scene(state);
  auto& [shapes, level, platform, view, store, session, err] = scene;
  const bool moving = state.range(0) != 0;
  for (auto _ : state) {
    if (moving) session.pump().frame();  // passengers and staff move between draws
    const double before = threadCpuSeconds();
    view.draw(session.world(), platform.screenSizePx());
    const double cpu = threadCpuSeconds() - before;
    glFinish();
    state.SetIterationTime(cpu);
  }
  const engine::FrameStats& stats = view.renderer().lastFrame();
  state.counters["level"] = level;
  state.counters["shapes"] = static_cast<double>(shapes);
  state.counters["instances"] = static_cast<double>(stats.opaqueInstances + stats.seeThroughInstances);
  state.counters["drawCalls"] = static_cast<double>(stats.drawCalls);
  state.counters["uploads"] = static_cast<double>(stats.uploads);
}
BENCHMARK(BM_DrawLargestLevel)->Arg(0)->Arg(1)->ArgName("worldRuns")->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_StillFrame(benchmark::State& state) {
  LargestLevel scene(state);
  auto& [shapes, level, platform, view, store, session, err] = scene;
  view.draw(session.world(), platform.screenSizePx());
  std::size_t drawn = 0;
  for (auto _ : state) {
    const double before = threadCpuSeconds();
    drawn += view.drawIfChanged(session.world(), platform.screenSizePx(), false) ? 1 : 0;
    state.SetIterationTime(threadCpuSeconds() - before);
  }
  state.counters["shapes"] = static_cast<double>(shapes);
  state.counters["drawn"] = static_cast<double>(drawn);
}
BENCHMARK(BM_StillFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
