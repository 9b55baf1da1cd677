// Main-thread cost of the preference store per frame, against a real file in a temp folder.
// Goal: a frame with a dozen writes costs at most 0.1 ms on average; a frame without writes next to
// nothing. The 99th-percentile and worst frames show what checkpoints still cost the main thread.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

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

void reportFrameTimes(benchmark::State& state, std::vector<double>& microseconds) {
  if (microseconds.empty()) {
    return;
  }
  std::sort(microseconds.begin(), microseconds.end());
  state.counters["p99_us"] = microseconds[microseconds.size() * 99 / 100];
  state.counters["worst_us"] = microseconds.back();
}

std::array<std::string, 48> frameKeys() {
  std::array<std::string, 48> keys;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    keys[i] = "progress/world" + std::to_string(i / 8) + "/level" + std::to_string(i % 8);
  }
  return keys;
}

/// One game frame: 12 setInt/setFloat over a rotating set of 48 keys, then endFrame(). Returns its
/// duration in microseconds.
double runFrame(SqlitePrefStore& store, const std::array<std::string, 48>& keys, std::int32_t frame) {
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
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

/// Frames back to back: SQLite's code and data stay in the CPU caches.
void BM_FrameWithTwelveWrites(benchmark::State& state) {
  TempFolder folder;
  auto store = openInto(folder, state);
  if (!store) {
    return;
  }
  const auto keys = frameKeys();
  std::vector<double> frameMicroseconds;
  std::int32_t frame = 0;
  for (auto _ : state) {
    frameMicroseconds.push_back(runFrame(*store, keys, frame++));
  }
  if (!store->lastWriteError().empty()) {
    state.SkipWithError(store->lastWriteError().c_str());
  }
  reportFrameTimes(state, frameMicroseconds);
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
  std::vector<double> frameMicroseconds;
  std::int32_t frame = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < otherWork.size(); i += 64) {
      otherWork[i] = static_cast<unsigned char>(otherWork[i] + 1);
    }
    benchmark::ClobberMemory();
    const double microseconds = runFrame(*store, keys, frame++);
    frameMicroseconds.push_back(microseconds);
    state.SetIterationTime(microseconds / 1e6);
  }
  if (!store->lastWriteError().empty()) {
    state.SkipWithError(store->lastWriteError().c_str());
  }
  reportFrameTimes(state, frameMicroseconds);
}
BENCHMARK(BM_FrameWithTwelveWritesColdCache)->UseManualTime()->Unit(benchmark::kMicrosecond);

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

}  // namespace
