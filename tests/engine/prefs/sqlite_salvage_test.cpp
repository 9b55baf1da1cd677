// A store file that fails its check gives back every row that still reads in it before the backup
// fills the rest; the backup is kept fresh while the store is open and at its close.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <map>
#include <thread>

#include "engine/prefs/sqlite_pref_file.h"
#include "engine/prefs/sqlite_pref_store.h"
#include "tests/engine/prefs/prefs_test_support.h"
#include "tests/engine/prefs/store_damage.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;
using ::testing::HasSubstr;

using test::Values;
using test::valuesOf;

const system_clock::time_point kNow = sys_days{2025y / January / 2} + 3h + 4min + 5s;

/// A store after two sessions whose backup holds the first: the second unlocked the metro, won the
/// third bus level with three stars and raised the star total, among 300 other rows.
class SqliteSalvage : public ::testing::Test {
 protected:
  void SetUp() override {
    {
      auto store = test::openStore(path_);
      ASSERT_NE(store, nullptr);
      store->setInt("unlocked/metro", 0);
      store->setInt("stars/total", 10);
      store->setFloat("settings/volume", 0.5f);
      backedUp_ = valuesOf(store->entries());
    }
    const fs::path firstSession = dir_ / "first-session";
    fs::copy_file(path_, firstSession);
    {
      auto store = test::openStore(path_);
      ASSERT_NE(store, nullptr);
      store->setInt("unlocked/metro", 1);
      store->setInt("stars/bus/3", 3);
      store->setInt("stars/total", 13);
      for (int i = 0; i < 300; ++i) {
        store->setInt("filler/" + std::to_string(1000 + i) + std::string(40, 'f'), i);
      }
      latest_ = valuesOf(store->entries());
    }
    ASSERT_FALSE(fs::exists(test::withWal(path_)));
    fs::copy_file(firstSession, backup_, fs::copy_options::overwrite_existing);
  }

  std::unique_ptr<SqlitePrefStore> open(OpenReport& report) {
    return SqlitePrefStore::open(path_, report, {.lockTimeout = milliseconds{50}, .clock = [] { return kNow; }});
  }

  test::TempDir dir_;
  fs::path path_ = dir_ / "prefs.sqlite";
  fs::path backup_ = SqlitePrefStore::backupPathFor(path_);
  Values latest_;
  Values backedUp_;
};

struct SalvageCase {
  const char* name;
  std::function<void(const fs::path&)> damage;
  /// Keys whose latest row the damage spoils, so the backup's value (or none) is expected.
  std::vector<std::string> spoiled;
  /// Whether rows other than those may be lost too (a page of them is gone).
  bool losesAPage;
};

class SqliteSalvageCases : public SqliteSalvage, public ::testing::WithParamInterface<SalvageCase> {};

TEST_P(SqliteSalvageCases, KeepsEveryRowThatStillReadsAndFillsTheRestFromTheBackup) {
  const SalvageCase& testCase = GetParam();
  testCase.damage(path_);
  const std::string damaged = test::readBytes(path_);

  OpenReport report;
  auto store = open(report);
  ASSERT_NE(store, nullptr) << report.message;
  EXPECT_EQ(report.outcome, OpenOutcome::Salvaged);
  EXPECT_EQ(test::readBytes(report.asidePath), damaged) << "the damaged file is kept as it was";
  EXPECT_THAT(report.message, HasSubstr(" rows that still read in it"));

  const Values opened = valuesOf(store->entries());
  for (const auto& [key, value] : latest_) {
    const bool spoiled = std::find(testCase.spoiled.begin(), testCase.spoiled.end(), key) != testCase.spoiled.end();
    const auto found = opened.find(key);
    if (spoiled) {
      const auto older = backedUp_.find(key);
      if (older == backedUp_.end()) {
        EXPECT_EQ(found, opened.end()) << key;
        EXPECT_THAT(report.message, HasSubstr("\"" + key + "\"")) << "a lost row is named";
      } else {
        ASSERT_NE(found, opened.end()) << key;
        EXPECT_EQ(found->second, older->second) << key << " comes from the backup";
        EXPECT_THAT(report.message, HasSubstr("older from the backup of "));
      }
    } else if (found == opened.end()) {
      EXPECT_TRUE(testCase.losesAPage) << key << " still read and was not kept";
    } else if (found->second != value) {
      // Only a row on the lost page may come from the backup instead.
      const auto older = backedUp_.find(key);
      EXPECT_TRUE(testCase.losesAPage && older != backedUp_.end() && older->second == found->second)
          << key << " neither keeps the latest value nor the backup's";
    }
  }
  for (const auto& [key, value] : opened) {
    EXPECT_TRUE(latest_.contains(key)) << key;
  }
  if (testCase.losesAPage) {
    EXPECT_LT(opened.size(), latest_.size());
    EXPECT_GT(opened.size(), latest_.size() / 2) << "the rows on the other pages still read";
    EXPECT_THAT(report.message, HasSubstr("; lost "));
  }

  // What was salvaged is a sound store from then on.
  store.reset();
  store = open(report);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(report.outcome, OpenOutcome::Opened) << report.message;
  EXPECT_EQ(valuesOf(store->entries()), opened);
}

void flipLetterOfCreateText(const fs::path& path) {
  test::replaceBytes(path, "CREATE TABLE prefs(", "CREATX TABLE prefs(");
}

void flipLetterOfColumnName(const fs::path& path) {
  test::replaceBytes(path, "prefs(key TEXT", "prefs(kez TEXT");
}

void changeStarTotal(const fs::path& path) {
  test::replaceBytes(path, test::storedIntRow("stars/total", 13), test::storedIntRow("stars/total", 15));
}

void changeNewStars(const fs::path& path) {
  test::replaceBytes(path, test::storedIntRow("stars/bus/3", 3), test::storedIntRow("stars/bus/3", 2));
}

void overwriteAMiddleLeaf(const fs::path& path) {
  const std::vector<std::int64_t> leaves = test::leafPages(path, "prefs");
  ASSERT_GE(leaves.size(), 3u);
  test::overwritePage(path, leaves[leaves.size() / 2]);
}

void overwriteAChecksumLeaf(const fs::path& path) {
  const std::vector<std::int64_t> leaves = test::leafPages(path, "prefs_sum");
  ASSERT_GE(leaves.size(), 1u);
  test::overwritePage(path, leaves.front());
}

INSTANTIATE_TEST_SUITE_P(
    Damages, SqliteSalvageCases,
    ::testing::Values(SalvageCase{"flipped_letter_of_create_text", flipLetterOfCreateText, {}, false},
                      SalvageCase{"flipped_letter_of_a_column_name", flipLetterOfColumnName, {}, false},
                      SalvageCase{"changed_value_the_backup_holds", changeStarTotal, {"stars/total"}, false},
                      SalvageCase{"changed_value_the_backup_lacks", changeNewStars, {"stars/bus/3"}, false},
                      SalvageCase{"overwritten_leaf_page", overwriteAMiddleLeaf, {}, true},
                      SalvageCase{"overwritten_checksum_page", overwriteAChecksumLeaf, {}, true}),
    [](const ::testing::TestParamInfo<SalvageCase>& param) { return param.param.name; });

TEST_F(SqliteSalvage, UnreadableBackupIsKeptAsideAndTheRowsThatReadAreKept) {
  changeStarTotal(path_);
  test::writeBytes(backup_, "not a database either, but long enough to look like one's header area");
  const std::string originalBackup = test::readBytes(backup_);
  OpenReport report;
  auto store = open(report);
  ASSERT_NE(store, nullptr) << report.message;
  EXPECT_EQ(report.outcome, OpenOutcome::Salvaged);
  EXPECT_FALSE(store->contains("stars/total"));
  EXPECT_EQ(store->getInt("stars/bus/3"), 3);
  EXPECT_THAT(report.message, HasSubstr("(its backup was unreadable too: "));
  EXPECT_THAT(report.message, HasSubstr("; lost 1 row: \"stars/total\""));
  EXPECT_EQ(test::readBytes(test::withSuffix(backup_, ".corrupt-20250102T030405Z")), originalBackup);
}

TEST_F(SqliteSalvage, WithoutABackupTheRowsThatReadAreAllThereIs) {
  fs::remove(backup_);
  changeStarTotal(path_);
  OpenReport report;
  auto store = open(report);
  ASSERT_NE(store, nullptr) << report.message;
  EXPECT_EQ(report.outcome, OpenOutcome::Salvaged);
  EXPECT_FALSE(store->contains("stars/total"));
  EXPECT_THAT(report.message, HasSubstr("; lost 1 row: \"stars/total\""));
  Values expected = latest_;
  expected.erase("stars/total");
  EXPECT_EQ(valuesOf(store->entries()), expected);
}

/// Polls until the backup's `key` holds `value`; false after a few seconds.
bool backupReaches(const fs::path& backup, const std::string& key, std::int64_t value) {
  const auto deadline = steady_clock::now() + seconds(10);
  while (test::storedValue(backup, key) != value) {
    if (steady_clock::now() > deadline) {
      return false;
    }
    std::this_thread::sleep_for(milliseconds(2));
  }
  return true;
}

TEST_F(SqliteSalvage, RefreshedBackupHoldsWritesMadeBeforeTheCallWhileTheStoreStaysOpen) {
  auto store = test::openStore(path_);
  ASSERT_NE(store, nullptr);
  store->setInt("stars/total", 16);
  store->endFrame();
  store->setInt("stars/bus/4", 2);
  store->refreshBackup();
  EXPECT_TRUE(backupReaches(backup_, "stars/bus/4", 2));
  EXPECT_EQ(test::storedValue(backup_, "stars/total"), 16);
  EXPECT_EQ(store->getInt("stars/bus/4"), 2);

  // A restore from that backup loses only what came after it.
  store->setInt("stars/total", 18);
  store->refreshBackup();
  EXPECT_TRUE(backupReaches(backup_, "stars/total", 18));
}

// The commit thread is woken by the frame just ended and holds its lock for a moment; a refresh that
// comes then must still hand on the frame written before it rather than keep it for a next frame.
TEST_F(SqliteSalvage, RefreshRightAfterAFrameEndsStillHoldsTheWritesBeforeIt) {
  auto store = test::openStore(path_);
  ASSERT_NE(store, nullptr);
  for (int round = 1; round <= 40; ++round) {
    store->setInt("stars/total", 100 + round);
    store->endFrame();
    store->setInt("stars/bus/4", round);
    store->refreshBackup();
    ASSERT_TRUE(backupReaches(backup_, "stars/bus/4", round)) << "round " << round;
  }
}

TEST_F(SqliteSalvage, CleanCloseRefreshesTheBackup) {
  {
    auto store = test::openStore(path_);
    ASSERT_NE(store, nullptr);
    store->setInt("stars/total", 21);
  }
  EXPECT_EQ(test::storedValue(backup_, "stars/total"), 21);
  EXPECT_EQ(test::storedValue(backup_, "stars/bus/3"), 3);
}

/// Damage that a copy of the database carries over to the copy.
struct SnapshotCase {
  const char* name;
  std::function<void(const fs::path&)> damage;
};

class SqliteSnapshotRefusals : public SqliteSalvage, public ::testing::WithParamInterface<SnapshotCase> {};

TEST_P(SqliteSnapshotRefusals, ADamagedDatabaseNeverReplacesTheBackup) {
  GetParam().damage(path_);
  const std::string before = test::readBytes(backup_);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  const std::string error = writeSnapshot(db, backup_);
  sqlite3_close(db);
  EXPECT_THAT(error, HasSubstr("fails its check"));
  EXPECT_EQ(test::readBytes(backup_), before);
  EXPECT_FALSE(fs::exists(test::withSuffix(backup_, ".tmp")));
}

INSTANTIATE_TEST_SUITE_P(Damages, SqliteSnapshotRefusals,
                         ::testing::Values(SnapshotCase{"changed_value", changeStarTotal},
                                           SnapshotCase{"overwritten_checksum_page", overwriteAChecksumLeaf}),
                         [](const ::testing::TestParamInfo<SnapshotCase>& param) { return param.param.name; });

}  // namespace
}  // namespace engine
