// Every row is checked against a checksum of its key, type and value; files of builds that kept no
// checksums open and gain them, and rows such builds write into a file that keeps them stay readable.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>

#include "engine/prefs/sqlite_pref_store.h"
#include "tests/engine/prefs/prefs_test_support.h"
#include "tests/engine/prefs/store_damage.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Runs all statements in sql over a plain SQLite connection, stopping at the first that fails. A
// failed ASSERT leaves only this helper, not the calling test. Call it while no store has the file
// open: closing the last connection moves the write-ahead log into the main file.
void execOrFail(const fs::path& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

/// The store file of a build that kept no checksums, as that build wrote it.
constexpr const char* kOlderBuildsFile =
    "PRAGMA journal_mode=WAL;"
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE applied_frame(id INTEGER PRIMARY KEY CHECK(id = 0), number INTEGER NOT NULL);"
    "INSERT INTO prefs VALUES('stars/total', 0, 13), ('coins', 0, 25), ('settings/volume', 1, 1056964608);"
    "INSERT INTO applied_frame VALUES(0, 4);";

/// What an older build's writer does to a file: its upsert and its delete.
constexpr const char* kOlderBuildsWrites =
    "INSERT INTO prefs(key, type, value) VALUES('stars/total', 0, 14) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value;"
    "INSERT INTO prefs(key, type, value) VALUES('stars/bus/5', 0, 2) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value;"
    "DELETE FROM prefs WHERE key = 'coins';";

class SqliteChecksums : public ::testing::Test {
 protected:
  // May return null, so callers check the pointer before using it. The short lock timeout keeps a
  // blocked open from stalling the test.
  std::unique_ptr<SqlitePrefStore> open(OpenReport& report) {
    return SqlitePrefStore::open(path_, report, {.lockTimeout = std::chrono::milliseconds{50}});
  }

  /// Opens, expecting a sound file.
  std::unique_ptr<SqlitePrefStore> openSound() {
    OpenReport report;
    auto store = open(report);
    EXPECT_NE(store, nullptr) << report.message;
    EXPECT_EQ(report.outcome, OpenOutcome::Opened);
    EXPECT_EQ(report.message, "");
    return store;
  }

  // Must stay declared before path_, whose initializer uses it.
  test::TempDir dir_;
  fs::path path_ = dir_ / "prefs.sqlite";
};

// The store is closed first so that its rows sit in the main file, where their bytes can be
// replaced. The backup is removed so that the lost value cannot come from there and the report has
// to name the row.
TEST_F(SqliteChecksums, AChangedValueIsCaughtAndNotHandedBack) {
  {
    auto store = test::openStore(path_);
    ASSERT_NE(store, nullptr);
    store->setInt("stars/total", 13);
    store->setInt("unlocked/metro", 1);
  }
  fs::remove(SqlitePrefStore::backupPathFor(path_));
  // SQLite stores 13 and 45 in one byte each, so the row keeps its length and the page stays well
  // formed. Only the checksum can tell that the value changed.
  test::replaceBytes(path_, test::storedIntRow("stars/total", 13), test::storedIntRow("stars/total", 45));
  OpenReport report;
  auto store = open(report);
  ASSERT_NE(store, nullptr) << report.message;
  EXPECT_THAT(report.message, HasSubstr("fails its checksum"));
  EXPECT_THAT(report.message, HasSubstr("lost 1 row: \"stars/total\""));
  EXPECT_FALSE(store->contains("stars/total"));
  // Damage to one row must not cost its neighbours.
  EXPECT_EQ(store->getInt("unlocked/metro"), 1);
}

TEST_F(SqliteChecksums, AnOlderBuildsFileOpensWithEveryRowAndGainsChecksums) {
  execOrFail(path_, kOlderBuildsFile);
  {
    auto store = openSound();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInt("stars/total"), 13);
    EXPECT_EQ(store->getInt("coins"), 25);
    // The file holds 1056964608 with type 1, which is 0x3f000000, the bit pattern of 0.5f.
    EXPECT_EQ(store->getFloat("settings/volume"), 0.5f);
  }
  // Without the backup, the changed coins row below can only be dropped, not replaced by the 25 it
  // held.
  fs::remove(SqlitePrefStore::backupPathFor(path_));
  // The rows it had are checked from now on.
  test::replaceBytes(path_, test::storedIntRow("coins", 25), test::storedIntRow("coins", 26));
  OpenReport report;
  auto store = open(report);
  ASSERT_NE(store, nullptr) << report.message;
  EXPECT_EQ(report.outcome, OpenOutcome::Salvaged);
  EXPECT_FALSE(store->contains("coins"));
  EXPECT_EQ(store->getInt("stars/total"), 13);
}

TEST_F(SqliteChecksums, RowsAnOlderBuildWritesIntoThisBuildsFileStayReadable) {
  {
    auto store = test::openStore(path_);
    ASSERT_NE(store, nullptr);
    store->setInt("stars/total", 13);
    store->setInt("coins", 25);
  }
  // These statements name only key, type and value, so they change stars/total from 13 to 14 with
  // no word about checksums. The next open must take that for an ordinary write, not for damage,
  // and report nothing.
  execOrFail(path_, kOlderBuildsWrites);
  {
    auto store = openSound();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInt("stars/total"), 14);
    EXPECT_EQ(store->getInt("stars/bus/5"), 2);
    EXPECT_FALSE(store->contains("coins"));
  }
  fs::remove(SqlitePrefStore::backupPathFor(path_));
  // Those rows are checked again once this build has opened the file.
  test::replaceBytes(path_, test::storedIntRow("stars/bus/5", 2), test::storedIntRow("stars/bus/5", 3));
  OpenReport report;
  auto store = open(report);
  ASSERT_NE(store, nullptr) << report.message;
  // The row went in without a checksum from its writer, so catching 2 turned into 3 shows that the
  // open in between gave it one.
  EXPECT_EQ(report.outcome, OpenOutcome::Salvaged);
  EXPECT_FALSE(store->contains("stars/bus/5"));
  EXPECT_EQ(store->getInt("stars/total"), 14);
}

// The comparison is exact: a checksum column added to this table would fail it, so checksums have
// to be kept outside these columns.
TEST_F(SqliteChecksums, TheRowsTableKeepsTheShapeOlderBuildsDemand) {
  // Opening creates the file and its table; the store is closed at once so that only the plain
  // connection below reads it.
  test::openStore(path_).reset();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* query = nullptr;
  // The pk column is a column's position within the primary key counted from 1, or 0 outside it,
  // hence "key TEXT 1" and "type INTEGER 0".
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT name, type, pk FROM pragma_table_info('prefs') ORDER BY cid", -1, &query,
                               nullptr),
            SQLITE_OK);
  std::vector<std::string> columns;
  while (sqlite3_step(query) == SQLITE_ROW) {
    // SQLite's text pointers last only until the next step, so each row is copied into a string
    // here.
    columns.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(query, 0))) + " " +
                      reinterpret_cast<const char*>(sqlite3_column_text(query, 1)) + " " +
                      std::to_string(sqlite3_column_int(query, 2)));
  }
  sqlite3_finalize(query);
  sqlite3_close(db);
  EXPECT_EQ(columns, (std::vector<std::string>{"key TEXT 1", "type INTEGER 0", "value INTEGER 0"}));
}

// The new key has the same length and still sorts before stars/total, so the table's order stays
// intact and the mismatch between rows and checksums is what gives the damage away.
TEST_F(SqliteChecksums, AChecksumWithoutItsRowFailsTheFile) {
  {
    auto store = test::openStore(path_);
    ASSERT_NE(store, nullptr);
    store->setInt("stars/total", 13);
    store->setInt("coins", 25);
  }
  fs::remove(SqlitePrefStore::backupPathFor(path_));
  // A key whose bytes changed: its row now names another key, its checksum names none.
  test::replaceBytes(path_, test::storedIntRow("coins", 25), test::storedIntRow("coint", 25));
  OpenReport report;
  auto store = open(report);
  ASSERT_NE(store, nullptr) << report.message;
  // Any outcome but Opened will do, as long as the made-up key is gone and the untouched row is
  // kept.
  EXPECT_NE(report.outcome, OpenOutcome::Opened);
  EXPECT_FALSE(store->contains("coint"));
  EXPECT_EQ(store->getInt("stars/total"), 13);
}

}  // namespace
}  // namespace engine
