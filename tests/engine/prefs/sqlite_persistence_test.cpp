/*
 * Checks that what is written to the SQLite store comes back after closing and reopening, and what
 * happens when a commit cannot go through. The first tests write, end a frame or just close, then
 * reopen and compare values, keys and files on disk. The later ones hold the write lock from a
 * plain SQLite connection, shrink the frame log or open two stores on one file. They tell apart
 * lastWriteError(), set when a write failed, and unsavedReason(), set when frames are held in
 * memory alone. storedValue() reads through its own connection, so it sees only what was
 * committed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <limits>
#include <thread>

#include "engine/prefs/sqlite_pref_store.h"
#include "tests/engine/prefs/prefs_test_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class SqlitePersistence : public ::testing::Test {
 protected:
  // Takes the pointer by reference to close the old store before the new one opens; otherwise two
  // stores would share the file. The caller's pointer is null until it assigns the result, which
  // is null too if opening fails.
  std::unique_ptr<SqlitePrefStore> reopen(std::unique_ptr<SqlitePrefStore>& store) {
    store.reset();
    OpenReport report;
    auto reopened = test::openStore(path_, report);
    EXPECT_EQ(report.outcome, OpenOutcome::Opened);
    EXPECT_EQ(report.message, "");
    return reopened;
  }

  test::TempDir dir_;
  // The saves folder does not exist yet, so each first open also has to create it.
  fs::path path_ = dir_ / "saves" / "prefs.sqlite";
};

// Floats are compared by their bits because == calls -0.0f and 0.0f equal and a NaN unequal to
// itself.
std::uint32_t bits(float value) {
  return std::bit_cast<std::uint32_t>(value);
}

TEST_F(SqlitePersistence, CreatesParentFoldersAndReportsANewStore) {
  OpenReport report;
  auto store = test::openStore(path_, report);
  EXPECT_EQ(report.outcome, OpenOutcome::Created);
  EXPECT_EQ(report.message, "");
  EXPECT_TRUE(fs::is_regular_file(path_));
  EXPECT_TRUE(store->entries().empty());
}

TEST_F(SqlitePersistence, ValuesReadBackBitExactAfterReopening) {
  const std::pair<const char*, std::int32_t> ints[] = {
      {"int/min", std::numeric_limits<std::int32_t>::min()},
      {"int/max", std::numeric_limits<std::int32_t>::max()},
      {"int/minus-one", -1},
      {"int/zero", 0},
  };
  const std::pair<const char*, float> floats[] = {
      {"float/negative-zero", -0.0f},
      {"float/zero", 0.0f},
      {"float/smallest-subnormal", std::numeric_limits<float>::denorm_min()},
      {"float/negative-subnormal", -std::numeric_limits<float>::denorm_min() * 3.0f},
      {"float/smallest-normal", std::numeric_limits<float>::min()},
      {"float/max", std::numeric_limits<float>::max()},
      {"float/lowest", std::numeric_limits<float>::lowest()},
      {"float/infinity", std::numeric_limits<float>::infinity()},
      {"float/minus-infinity", -std::numeric_limits<float>::infinity()},
      {"float/nan-with-payload", std::bit_cast<float>(0x7fc12345u)},
      {"float/tenth", 0.1f},
      {"float/whole", 1.0f},
  };
  auto store = test::openStore(path_);
  for (const auto& [key, value] : ints) {
    store->setInt(key, value);
  }
  for (const auto& [key, value] : floats) {
    store->setFloat(key, value);
  }
  store->endFrame();
  store = reopen(store);
  ASSERT_NE(store, nullptr);
  for (const auto& [key, value] : ints) {
    EXPECT_EQ(store->getInt(key), value) << key;
  }
  for (const auto& [key, value] : floats) {
    ASSERT_TRUE(store->get(key).has_value()) << key;
    EXPECT_EQ(prefTypeOf(*store->get(key)), PrefType::Float) << key;
    EXPECT_EQ(bits(store->getFloat(key)), bits(value)) << key;
  }
  // 4 ints and 12 floats make 16 rows; more or fewer means that keys were merged or invented.
  EXPECT_EQ(store->entries().size(), std::size(ints) + std::size(floats));
}

TEST_F(SqlitePersistence, AwkwardKeysAndTypeChangesSurviveReopening) {
  auto store = test::openStore(path_);
  const std::vector<std::string> keys = test::awkwardKeys();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // Each key's value is its index, so mixed-up keys show: "key" gets 1, "Key" 2 and "KEY" 3.
    store->setInt(keys[i], static_cast<std::int32_t>(i));
  }
  store->endFrame();
  // Replaces the int 1 under "key" with a float, so the row's type has to change along with its
  // value.
  store->setFloat("key", 2.5f);
  store->endFrame();
  const std::vector<PrefEntry> before = store->entries();
  store = reopen(store);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->entries(), before);
  EXPECT_EQ(store->getFloat("key"), 2.5f);
  // Reading a float as an int gives the default 0, neither a converted 2 nor the old 1.
  EXPECT_EQ(store->getInt("key"), 0);
  EXPECT_EQ(store->getInt("Key"), 2);
}

TEST_F(SqlitePersistence, RemoveAndClearSurviveReopening) {
  auto store = test::openStore(path_);
  store->setInt("a", 1);
  store->setInt("b", 2);
  store->setInt("c", 3);
  store->endFrame();
  store->remove("b");
  store->endFrame();
  store = reopen(store);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->entries(),
            (std::vector<PrefEntry>{{.key = "a", .value = PrefValue{1}}, {.key = "c", .value = PrefValue{3}}}));
  // Clearing and setting in one frame checks their order: the clear must take a and c but not the
  // d set after it.
  store->clear();
  store->setFloat("d", 4.0f);
  store->endFrame();
  store = reopen(store);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->entries(), (std::vector<PrefEntry>{{.key = "d", .value = PrefValue{4.0f}}}));
}

TEST_F(SqlitePersistence, ClosingFlushesUnendedFrameAndLeavesOnlyStoreAndBackup) {
  auto store = test::openStore(path_);
  // No frame ends here, so closing the store is what has to save the value.
  store->setInt("unended", 9);
  store.reset();
  std::vector<std::string> names;
  for (const auto& item : fs::directory_iterator(path_.parent_path())) {
    names.push_back(item.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  // The exact list also rules out leftover -wal and -shm files or a frame log.
  EXPECT_EQ(names, (std::vector<std::string>{"prefs.sqlite", "prefs.sqlite.bak"}));
  store = test::openStore(path_);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->getInt("unended"), 9);
}

TEST_F(SqlitePersistence, BackupIsASoundCopyOfTheStoreAsLastClosed) {
  auto store = test::openStore(path_);
  store->setInt("coins", 10);
  // Closes the store with 10 and opens it again, so the backup must move on to 20 at the second
  // close.
  store = reopen(store);
  ASSERT_NE(store, nullptr);
  store->setInt("coins", 20);
  store.reset();
  // The copy gets a folder of its own, so opening it cannot draw on files beside the original.
  const fs::path copy = dir_ / "copy" / "prefs.sqlite";
  fs::create_directories(copy.parent_path());
  fs::copy_file(SqlitePrefStore::backupPathFor(path_), copy);
  OpenReport report;
  store = test::openStore(copy, report);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(report.outcome, OpenOutcome::Opened);
  EXPECT_EQ(store->getInt("coins"), 20);
}

TEST_F(SqlitePersistence, CommitBlockedByAnotherWriterIsReportedAndRetriedLater) {
  OpenReport report;
  // A short lock timeout lets the blocked flush below give up soon.
  auto store = test::openStore(path_, report, {.lockTimeout = std::chrono::milliseconds{20}});
  ASSERT_NE(store, nullptr);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once without changing anything, so commits fail until
  // the ROLLBACK while reads still work.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  store->setInt("k", 1);
  store->endFrame();
  store->setInt("k", 2);
  store->setInt("j", 3);
  store->flush();
  EXPECT_NE(store->lastWriteError(), "");
  EXPECT_EQ(store->unsavedReason(), "") << "the frame log holds them: a kill loses nothing";
  EXPECT_EQ(store->getInt("k"), 2);

  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  // Retried without being asked: no frame ends and nobody flushes meanwhile.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Polls the file for up to ten seconds. On a timeout the loop just ends, and the checks after it
  // report the failure.
  while (test::storedValue(path_, "j") != 3 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(test::storedValue(path_, "k"), 2);
  EXPECT_EQ(test::storedValue(path_, "j"), 3);
  store->flush();
  EXPECT_EQ(store->lastWriteError(), "");
  store = reopen(store);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->getInt("k"), 2);
  EXPECT_EQ(store->getInt("j"), 3);
}

TEST_F(SqlitePersistence, FramesTheLogRefusesStayInMemoryUntilAFlushCommitsThem) {
  OpenReport report;
  // 16 bytes are too few for even one small frame, so the log refuses it.
  auto store = test::openStore(path_, report, {.frameLogBytes = 16});
  ASSERT_NE(store, nullptr);
  store->setInt("k", 1);
  store->endFrame();
  EXPECT_THAT(store->lastWriteError(), ::testing::HasSubstr("frame log is full"));
  // Unlike a commit that merely meets a lock, a refused frame is in no file, so both texts are
  // set.
  EXPECT_THAT(store->unsavedReason(), ::testing::HasSubstr("frame log is full"));
  store->setInt("j", 2);
  store->endFrame();
  EXPECT_EQ(store->getInt("k"), 1);

  // The flush commits both frames straight to the database, without needing room in the log, and
  // clears both texts.
  store->flush();
  EXPECT_EQ(store->lastWriteError(), "");
  EXPECT_EQ(store->unsavedReason(), "");
  EXPECT_EQ(test::storedValue(path_, "k"), 1);
  EXPECT_EQ(test::storedValue(path_, "j"), 2);
}

TEST_F(SqlitePersistence, ASecondStoreOnTheFileCommitsEachFrameAsItEnds) {
  auto first = test::openStore(path_);
  auto second = test::openStore(path_);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  second->setInt("k", 7);
  second->endFrame();
  EXPECT_EQ(second->lastWriteError(), "");
  // Read right after endFrame() with no flush in between: the second store's frame must already be
  // in the file.
  EXPECT_EQ(test::storedValue(path_, "k"), 7);

  // The first store must still be able to commit while the second one is open.
  first->setInt("j", 1);
  first->flush();
  EXPECT_EQ(first->lastWriteError(), "");
  EXPECT_EQ(test::storedValue(path_, "j"), 1);
}

TEST_F(SqlitePersistence, ASecondStoresFrameThatMeetsAWriteLockIsUnsavedUntilItCommits) {
  auto first = test::openStore(path_);
  OpenReport report;
  auto second = test::openStore(path_, report, {.lockTimeout = std::chrono::milliseconds{20}});
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  second->setInt("k", 7);
  second->endFrame();
  // Neither ending the frame nor flushing gets past the lock, so k = 7 exists only in this store's
  // memory.
  second->flush();
  EXPECT_NE(second->unsavedReason(), "") << "in neither the file nor a log of its own";
  EXPECT_EQ(second->getInt("k"), 7) << "kept in memory";

  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  // This frame has no writes of its own; ending it is enough to commit the one left over.
  second->endFrame();
  EXPECT_EQ(second->unsavedReason(), "");
  EXPECT_EQ(test::storedValue(path_, "k"), 7);
}

}  // namespace
}  // namespace engine
