// What recording a window session costs: the largest level ("2-11", the plane) idle through the
// frame pump as the window runs it, with and without the session recorded, in the same run;
// one frame appended to a recording alone; and the record of a minute at an attempt's end,
// written, and handed to the writer's thread as the frame does.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/replay/frame_recording.h"
#include "app/replay/record_writer.h"
#include "app/replay/replay_folder.h"
#include "app/replay/session_recorder.h"
#include "app/sim/game_run.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/prefs/memory_pref_store.h"
#include "game/state/pref_keys.h"

namespace {

namespace fs = std::filesystem;

fs::path scratchFolder(const char* name) {
  return fs::temp_directory_path() / ("gf-bench-" + std::to_string(getpid()) + "-" + name);
}

/// Arg 0: the window's frames as they were; 1: the same frames recorded.
void BM_PumpedIdleFrameLargestLevel(benchmark::State& state) {
  const bool recorded = state.range(0) != 0;
  const fs::path folder = scratchFolder("pumped");
  engine::MemoryPrefStore store;
  engine::HeadlessPlatform platform(engine::HeadlessPlatformDef{});
  app::SimOptions options;
  options.scene = "Joc";
  options.map = 2;
  options.level = 11;
  options.sets.emplace_back(game::keys::kTutorial, engine::PrefValue{std::int32_t{1}});
  std::ostringstream err;
  app::GameRun run(options, {}, false, store, platform, nullptr, err);
  std::optional<app::SessionRecorder> recorder;
  if (recorded) recorder.emplace(run.session(), app::ReplayFolder(folder), err);
  run.start();
  int framesLeft = 3600;
  for (auto _ : state) {
    if (--framesLeft == 0) {  // a fresh session every minute, as the level benchmark plays it
      state.PauseTiming();
      recorder.reset();
      run.session().world().startScene("Joc");
      if (recorded) recorder.emplace(run.session(), app::ReplayFolder(folder), err);
      framesLeft = 3600;
      state.ResumeTiming();
    }
    run.frame();
  }
  recorder.reset();
  fs::remove_all(folder);
}
BENCHMARK(BM_PumpedIdleFrameLargestLevel)->Arg(0)->Arg(1);

/// One idle frame appended (its time only), and one with a finger moving.
void BM_RecordOneFrame(benchmark::State& state) {
  const bool touched = state.range(0) != 0;
  std::vector<engine::TouchEvent> touches;
  if (touched)
    touches.push_back({.fingerId = 0, .kind = engine::TouchEventKind::Move, .positionPx = {540.5f, 1203.25f}});
  std::optional<app::FrameRecording> recording;
  std::int64_t frame = 0;
  for (auto _ : state) {
    if (frame % 3600 == 0) {  // a fresh minute, as a session's text grows
      state.PauseTiming();
      recording.emplace("", engine::Vec2{1080, 1920}, engine::EdgeInsetsPx{});
      state.ResumeTiming();
    }
    recording->addFrame(touches, 16600 + (frame * 37) % 140, {1080, 1920}, {});
    ++frame;
  }
}
BENCHMARK(BM_RecordOneFrame)->Arg(0)->Arg(1);

/// The record of a minute of play at an attempt's end: Arg 0 written whole (what the writer's
/// thread does), 1 handed over to the writer (what the frame does).
void BM_MinuteRecordAtAnAttemptsEnd(benchmark::State& state) {
  const bool handedOver = state.range(0) != 0;
  app::FrameRecording recording("", {1080, 1920}, {});
  for (int frame = 0; frame < 3600; ++frame) {
    std::vector<engine::TouchEvent> touches;
    if (frame % 180 < 16) {
      const auto along = static_cast<float>(frame % 180);
      touches.push_back({.kind = engine::TouchEventKind::Move, .positionPx = {540.5f, 960.25f + 43.33f * along}});
    }
    recording.addFrame(touches, 16600 + (frame * 37) % 140, {1080, 1920}, {});
  }
  const fs::path folder = scratchFolder("write");
  const app::ReplayFolder replays(folder);
  const fs::path file = replays.newFile(std::chrono::system_clock::now());
  std::string error;
  {
    app::RecordWriter writer(replays);
    for (auto _ : state) {
      if (handedOver) {
        writer.write(file, recording.text());
      } else if (!replays.write(file, recording.text(), error)) {
        state.SkipWithError(error.c_str());
      }
    }
  }
  state.counters["bytes"] = static_cast<double>(recording.text().size());
  fs::remove_all(folder);
}
BENCHMARK(BM_MinuteRecordAtAnAttemptsEnd)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
