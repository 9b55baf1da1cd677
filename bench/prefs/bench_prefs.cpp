// Main-thread cost of the preference store per frame, against a real file in a temp folder.
// Goal: no frame costs the main thread more than 0.1 ms, the first of a session included. Every
// frame benchmark reports worst_us, the slowest frame it timed on the calling (main) thread among
// those the scheduler did not preempt (a frame blocked on a lock or the disk counts; one that lost
// its CPU to another process says nothing of the store), worst_wall_us, the slowest of all, and
// preempted, how many were left out, and over_goal_per_million, how often a frame passed 0.1 ms; the
// session benchmark also reports first_us, the slowest first frame of a freshly opened store.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "engine/prefs/memory_pref_store.h"
#include "engine/prefs/sqlite_pref_store.h"

namespace {

using engine::OpenReport;
using engine::SqlitePrefStore;

/// A fresh folder under the system temp folder, removed on destruction.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gf-prefs-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) {
      path_ = pattern;
    }
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!path_.empty()) {
      std::filesystem::remove_all(path_, ignored);
    }
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

constexpr int kWritesPerFrame = 12;

std::unique_ptr<SqlitePrefStore> openInto(const TempFolder& folder, benchmark::State& state) {
  if (folder.path().empty()) {
    state.SkipWithError("cannot create a temp folder");
    return nullptr;
  }
  OpenReport report;
  auto store = SqlitePrefStore::open(folder.path() / "prefs.sqlite", report);
  if (!store) {
    state.SkipWithError(report.message.c_str());
  }
  return store;
}

/// Fails the benchmark when the store could not make its writes durable.
void requireDurable(SqlitePrefStore& store, benchmark::State& state) {
  store.flush();
  if (const std::string error = store.lastWriteError(); !error.empty()) {
    state.SkipWithError(error.c_str());
  }
}

/// One timed frame.
struct FrameTime {
  double microseconds = 0.0;
  /// The scheduler took the CPU away from the thread during the frame.
  bool preempted = false;
};

long involuntarySwitches() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_nivcsw;
}

void reportFrameTimes(benchmark::State& state, std::vector<FrameTime>& frames) {
  if (frames.empty()) {
    return;
  }
  std::sort(frames.begin(), frames.end(),
            [](const FrameTime& a, const FrameTime& b) { return a.microseconds < b.microseconds; });
  state.counters["p99_us"] = frames[frames.size() * 99 / 100].microseconds;
  state.counters["worst_wall_us"] = frames.back().microseconds;
  const auto unpreempted = std::find_if(frames.rbegin(), frames.rend(), [](const FrameTime& f) { return !f.preempted; });
  state.counters["worst_us"] = unpreempted == frames.rend() ? 0.0 : unpreempted->microseconds;
  state.counters["preempted"] =
      static_cast<double>(std::count_if(frames.begin(), frames.end(), [](const FrameTime& f) { return f.preempted; }));
  // How often a frame passed the goal, per million frames: set beside the in-memory floor's, it
  // tells the store's slow frames from the machine's.
  const auto over = std::count_if(frames.begin(), frames.end(), [](const FrameTime& f) { return f.microseconds > 100; });
  state.counters["over_goal_per_million"] = 1e6 * static_cast<double>(over) / static_cast<double>(frames.size());
}

std::array<std::string, 48> frameKeys() {
  std::array<std::string, 48> keys;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    keys[i] = "progress/world" + std::to_string(i / 8) + "/level" + std::to_string(i % 8);
  }
  return keys;
}

/// One game frame: 12 setInt/setFloat over a rotating set of 48 keys, then endFrame(), timed.
FrameTime runFrame(engine::PrefStore& store, const std::array<std::string, 48>& keys, std::int32_t frame) {
  const long switchesBefore = involuntarySwitches();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kWritesPerFrame; ++i) {
    const std::string& key = keys[static_cast<std::size_t>(frame * kWritesPerFrame + i) % keys.size()];
    if (i % 3 == 0) {
      store.setFloat(key, static_cast<float>(frame) * 0.5f);
    } else {
      store.setInt(key, frame + i);
    }
  }
  store.endFrame();
  const auto end = std::chrono::steady_clock::now();
  return FrameTime{.microseconds = std::chrono::duration<double, std::micro>(end - start).count(),
                   .preempted = involuntarySwitches() != switchesBefore};
}

/// A long session, frames back to back: SQLite's code and data stay in the CPU caches.
void BM_FrameWithTwelveWrites(benchmark::State& state) {
  TempFolder folder;
  auto store = openInto(folder, state);
  if (!store) {
    return;
  }
  const auto keys = frameKeys();
  std::vector<FrameTime> frames;
  std::int32_t frame = 0;
  for (auto _ : state) {
    frames.push_back(runFrame(*store, keys, frame++));
  }
  requireDurable(*store, state);
  reportFrameTimes(state, frames);
}
BENCHMARK(BM_FrameWithTwelveWrites)->Unit(benchmark::kMicrosecond);

/// Each frame after 8 MiB of other memory traffic, as a game's frame work would leave the caches.
/// Only the frame itself is timed.
void BM_FrameWithTwelveWritesColdCache(benchmark::State& state) {
  TempFolder folder;
  auto store = openInto(folder, state);
  if (!store) {
    return;
  }
  const auto keys = frameKeys();
  std::vector<unsigned char> otherWork(std::size_t{8} << 20);
  std::vector<FrameTime> frames;
  std::int32_t frame = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < otherWork.size(); i += 64) {
      otherWork[i] = static_cast<unsigned char>(otherWork[i] + 1);
    }
    benchmark::ClobberMemory();
    const FrameTime timed = runFrame(*store, keys, frame++);
    frames.push_back(timed);
    state.SetIterationTime(timed.microseconds / 1e6);
  }
  requireDurable(*store, state);
  reportFrameTimes(state, frames);
}
BENCHMARK(BM_FrameWithTwelveWritesColdCache)->UseManualTime()->Unit(benchmark::kMicrosecond);

constexpr int kSessionFrames = 60;

/// The start of a session: every iteration saves progress in a new file, closes it, opens it again
/// (as the game is started the next day) and plays a second of frames with a dozen writes each, the
/// first of them right after opening. The timed figure is the first frame; first_us is the slowest
/// unpreempted first frame, worst_us the slowest unpreempted frame of all played.
void BM_SessionStart(benchmark::State& state) {
  const auto keys = frameKeys();
  std::vector<FrameTime> firsts;
  std::vector<FrameTime> frames;
  for (auto _ : state) {
    TempFolder folder;
    if (auto yesterday = openInto(folder, state)) {
      runFrame(*yesterday, keys, 0);
    }
    auto store = openInto(folder, state);
    if (!store) {
      return;
    }
    for (std::int32_t frame = 0; frame < kSessionFrames; ++frame) {
      const FrameTime timed = runFrame(*store, keys, frame);
      frames.push_back(timed);
      if (frame == 0) {
        firsts.push_back(timed);
        state.SetIterationTime(timed.microseconds / 1e6);
      }
    }
    requireDurable(*store, state);
  }
  reportFrameTimes(state, frames);
  double first = 0.0;
  for (const FrameTime& timed : firsts) {
    first = timed.preempted ? first : std::max(first, timed.microseconds);
  }
  state.counters["first_us"] = first;
}
BENCHMARK(BM_SessionStart)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);

/// The floor of the frame benchmarks: the same frames against a store that keeps nothing on disk.
/// Its worst frame is what this machine's scheduling and memory alone cost a frame of that work.
void BM_FrameWithTwelveWritesInMemory(benchmark::State& state) {
  engine::MemoryPrefStore store;
  const auto keys = frameKeys();
  std::vector<FrameTime> frames;
  std::int32_t frame = 0;
  for (auto _ : state) {
    frames.push_back(runFrame(store, keys, frame++));
  }
  reportFrameTimes(state, frames);
}
BENCHMARK(BM_FrameWithTwelveWritesInMemory)->Unit(benchmark::kMicrosecond);

/// endFrame() after a frame that wrote nothing.
void BM_FrameWithoutWrites(benchmark::State& state) {
  TempFolder folder;
  auto store = openInto(folder, state);
  if (!store) {
    return;
  }
  store->setInt("progress/level", 1);
  store->endFrame();
  for (auto _ : state) {
    store->endFrame();
  }
}
BENCHMARK(BM_FrameWithoutWrites);

/// getInt() of a stored key, the cost of every read in game code.
void BM_ReadInt(benchmark::State& state) {
  TempFolder folder;
  auto store = openInto(folder, state);
  if (!store) {
    return;
  }
  for (int i = 0; i < 200; ++i) {
    store->setInt("progress/key" + std::to_string(i), i);
  }
  store->endFrame();
  for (auto _ : state) {
    benchmark::DoNotOptimize(store->getInt("progress/key117"));
  }
}
BENCHMARK(BM_ReadInt);

/// A realistic store: 200 keys of progress and settings, written in one session and closed.
void writeRealisticStore(const std::filesystem::path& path, benchmark::State& state) {
  OpenReport report;
  auto store = SqlitePrefStore::open(path, report);
  if (!store) {
    state.SkipWithError(report.message.c_str());
    return;
  }
  for (int i = 0; i < 200; ++i) {
    const std::string key = "progress/world" + std::to_string(i / 20) + "/level" + std::to_string(i % 20);
    if (i % 5 == 0) {
      store->setFloat(key + "/best", static_cast<float>(i) * 0.25f);
    } else {
      store->setInt(key + "/stars", i % 4);
    }
  }
}

/// Opening a realistic store (on the thread that opens it, not the main thread): every check, the
/// backup refreshed, the frame log and the threads started; closing it (a backup refreshed) is not timed.
void BM_OpenRealisticStore(benchmark::State& state) {
  TempFolder folder;
  const std::filesystem::path path = folder.path() / "prefs.sqlite";
  writeRealisticStore(path, state);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    OpenReport report;
    auto store = SqlitePrefStore::open(path, report);
    const auto end = std::chrono::steady_clock::now();
    if (!store) {
      state.SkipWithError(report.message.c_str());
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
}
BENCHMARK(BM_OpenRealisticStore)->UseManualTime()->Unit(benchmark::kMicrosecond);

/// One check of a realistic store's file, as an opening runs it: arg 0 the quick_check, 1 the full
/// integrity_check.
void BM_CheckRealisticStore(benchmark::State& state) {
  TempFolder folder;
  const std::filesystem::path path = folder.path() / "prefs.sqlite";
  writeRealisticStore(path, state);
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    state.SkipWithError("cannot open the store");
    sqlite3_close(db);
    return;
  }
  const char* sql = state.range(0) == 0 ? "PRAGMA quick_check" : "PRAGMA integrity_check";
  for (auto _ : state) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW) {
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
}
BENCHMARK(BM_CheckRealisticStore)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
