#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <optional>
#include <thread>
#include <variant>

#include "engine/prefs/key_value_pref_store.h"
#include "engine/prefs/memory_pref_store.h"
#include "engine/prefs/sqlite_pref_store.h"
#include "tests/engine/prefs/fake_key_value_storage.h"
#include "tests/engine/prefs/prefs_test_support.h"

namespace engine {
namespace {

constexpr int kWriters = 6;
constexpr int kOpsPerWriter = 2000;

std::string ownKey(int writer, int slot) {
  return "writer" + std::to_string(writer) + "/slot" + std::to_string(slot);
}

std::string counterKey(int writer) {
  return "counter/" + std::to_string(writer);
}

/// Watches the file through its own connection until `running` drops; counts every time a writer's
/// counter went backwards, which happens only if commits land out of order.
int countCounterRegressions(const std::filesystem::path& path, const std::atomic<bool>& running) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    ADD_FAILURE() << "cannot watch " << path;
    return 0;
  }
  sqlite3_busy_timeout(db, 1000);
  sqlite3_stmt* query = nullptr;
  sqlite3_prepare_v2(db, "SELECT key, value FROM prefs WHERE key LIKE 'counter/%'", -1, &query, nullptr);
  std::map<std::string, std::int64_t> highest;
  int regressions = 0;
  while (running.load()) {
    while (sqlite3_step(query) == SQLITE_ROW) {
      const std::string key(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
      const std::int64_t value = sqlite3_column_int64(query, 1);
      auto [seen, fresh] = highest.try_emplace(key, value);
      if (!fresh && value < seen->second) {
        ++regressions;
      }
      seen->second = std::max(seen->second, value);
    }
    sqlite3_reset(query);
  }
  sqlite3_finalize(query);
  sqlite3_close(db);
  return regressions;
}

/// One writer's work on its own keys (plus shared traffic), applied to `store`.
void runWriter(PrefStore& store, int writer) {
  for (int i = 0; i < kOpsPerWriter; ++i) {
    const std::string key = ownKey(writer, i % 8);
    if (i % 3 == 0) {
      store.setFloat(key, static_cast<float>(i) + 0.25f);
    } else {
      store.setInt(key, i);
    }
    if (i % 50 == 49) {
      store.remove(ownKey(writer, 7));
    }
    store.setInt("shared/last-writer", writer);
    store.setInt(counterKey(writer), i);
    static_cast<void>(store.getInt("shared/last-writer"));
    if (i % 200 == 0) {
      static_cast<void>(store.entries());
    }
  }
}

/// Runs every writer on a thread of its own while one thread ends frames and another flushes
/// (the game's main thread, the ad network's and a quitting app's); `alongside`, when given,
/// runs on one more thread and is told through `writing` when the writers are done.
void writeConcurrently(PrefStore& store, const std::function<void(const std::atomic<bool>& writing)>& alongside = {}) {
  std::atomic<bool> writing{true};
  std::thread watcher;
  if (alongside) watcher = std::thread([&] { alongside(writing); });
  std::thread mainThread([&] {
    while (writing.load()) {
      store.endFrame();
    }
  });
  std::thread quitter([&] {
    while (writing.load()) {
      store.flush();
    }
  });
  std::vector<std::thread> writers;
  for (int writer = 0; writer < kWriters; ++writer) {
    writers.emplace_back([&store, writer] { runWriter(store, writer); });
  }
  for (std::thread& writer : writers) {
    writer.join();
  }
  writing.store(false);
  mainThread.join();
  quitter.join();
  if (watcher.joinable()) watcher.join();
}

TEST(SqlitePrefThreads, ConcurrentWritersAndCommitsLeaveMemoryAndFileInAgreement) {
  test::TempDir dir;
  const auto path = dir / "prefs.sqlite";
  auto store = test::openStore(path);
  ASSERT_NE(store, nullptr);
  std::atomic<int> observed{0};
  store->setWriteObserver([&observed](std::string_view, PrefValue) { observed.fetch_add(1); });

  int regressions = 0;
  writeConcurrently(*store,
                    [&](const std::atomic<bool>& writing) { regressions = countCounterRegressions(path, writing); });
  EXPECT_EQ(regressions, 0);

  EXPECT_EQ(observed.load(), kWriters * kOpsPerWriter * 3);
  MemoryPrefStore expected;
  for (int writer = 0; writer < kWriters; ++writer) {
    runWriter(expected, writer);
  }
  const std::vector<PrefEntry> inMemory = store->entries();
  ASSERT_EQ(inMemory.size(), expected.entries().size());
  for (const PrefEntry& entry : expected.entries()) {
    if (entry.key != "shared/last-writer") {
      EXPECT_EQ(store->get(entry.key), entry.value) << entry.key;
    }
  }
  EXPECT_EQ(store->lastWriteError(), "");

  store->endFrame();
  OpenReport report;
  auto reopened = test::openStore(path, report);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->entries(), inMemory);
}

TEST(KeyValuePrefThreads, ConcurrentWritersAndCommitsLeaveMemoryAndStorageInAgreement) {
  test::FakeKeyValueStorage storage;
  const auto report = [](std::string_view line) { ADD_FAILURE() << line; };
  auto store = KeyValuePrefStore::open(storage, report);
  ASSERT_NE(store, nullptr);
  writeConcurrently(*store);

  MemoryPrefStore expected;
  for (int writer = 0; writer < kWriters; ++writer) {
    runWriter(expected, writer);
  }
  const std::vector<PrefEntry> inMemory = store->entries();
  ASSERT_EQ(inMemory.size(), expected.entries().size());
  store->endFrame();
  EXPECT_EQ(store->lastWriteError(), "");
  store.reset();
  auto reopened = KeyValuePrefStore::open(storage, report);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->entries(), inMemory);
}

/// What a reader on another thread saw of a key one writer counts up on, alternating the type:
/// even counts as ints, odd ones as floats.
struct SlotReadings {
  int reads = 0;
  int wrongKind = 0;  ///< a count read with the other count's type: kind and value torn apart
  int backwards = 0;  ///< a count lower than one read before it
};

SlotReadings readCountsWhileWriting(PrefStore& store, const PrefSlot& slot, int counts) {
  SlotReadings seen;
  std::atomic<bool> writing{true};
  std::thread reader([&] {
    int highest = -1;
    while (writing.load()) {
      const std::optional<PrefValue> value = slot.get();
      if (!value) continue;
      ++seen.reads;
      const auto* asInt = std::get_if<std::int32_t>(&*value);
      const int count = asInt ? *asInt : static_cast<int>(std::get<float>(*value));
      if ((count % 2 == 0) != (asInt != nullptr)) ++seen.wrongKind;
      if (count < highest) ++seen.backwards;
      highest = std::max(highest, count);
    }
  });
  for (int count = 0; count < counts; ++count) {
    if (count % 2 == 0) {
      store.setInt("count", count);
    } else {
      store.setFloat("count", static_cast<float>(count));
    }
  }
  writing.store(false);
  reader.join();
  return seen;
}

TEST(PrefSlotThreads, AReaderOnAnotherThreadSeesEachWriteWholeAndInOrder) {
  MemoryPrefStore store;
  const PrefSlot slot = store.slot("count");
  constexpr int kCounts = 200000;
  const SlotReadings seen = readCountsWhileWriting(store, slot, kCounts);
  EXPECT_EQ(seen.wrongKind, 0);
  EXPECT_EQ(seen.backwards, 0);
  EXPECT_EQ(slot.get(), store.get("count"));
  EXPECT_EQ(slot.getFloat(), static_cast<float>(kCounts - 1));
}

TEST(PrefSlotThreads, AWriteHandedOverToAnotherThreadIsWhatItsSlotReads) {
  MemoryPrefStore store;
  const PrefSlot slot = store.slot("flag");
  std::atomic<int> written{-1};
  std::atomic<int> mismatches{0};
  constexpr int kRounds = 2000;
  // The reader checks each value the writer announces (after the write returned) against its slot.
  std::thread reader([&] {
    for (int round = 0; round < kRounds; ++round) {
      while (written.load() != round) {
      }
      if (slot.getInt() != round) ++mismatches;
      written.store(-1);
    }
  });
  for (int round = 0; round < kRounds; ++round) {
    while (written.load() != -1) {
    }
    store.setInt("flag", round);
    written.store(round);
  }
  reader.join();
  EXPECT_EQ(mismatches.load(), 0);
}

}  // namespace
}  // namespace engine
