/*
 * Opens preference stores whose file has been damaged, deleted, locked or replaced by a directory,
 * and checks what the store starts from and what it leaves on disk. Most tests first build a store
 * that is newer than its backup, then spoil one or both, and record the bytes before opening. The
 * open report's outcome, message and aside path are then compared with the store's entries and the
 * files in the temporary directory. A fixed clock and a fixed backup time make the file names and
 * messages exact.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>

#include "engine/prefs/sqlite_pref_store.h"
#include "tests/engine/prefs/prefs_test_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Injected as the store's clock, so the aside file's name is known beforehand: 3h + 4min + 5s on 2
// January 2025 gives the stamp 20250102T030405Z. The two constants must change together.
const system_clock::time_point kNow = sys_days{2025y / January / 2} + 3h + 4min + 5s;
constexpr const char* kNowStamp = "20250102T030405Z";
// Set as the backup file's modification time, and expected back as the date in the messages of a
// restore.
const system_clock::time_point kBackupTime = sys_days{2024y / March / 5} + 6h + 7min;
constexpr const char* kBackupDate = "2024-03-05 06:07 UTC";

enum class Damage { Garbage, TruncatedHalf, TruncatedHeader, Emptied, CorruptPage, WrongShape, BadRow };

struct RecoveryCase {
  const char* name;
  Damage damage;
  bool withBackup;
  /// Some rows of the damaged file still read: the store starts from them, not from the backup alone.
  bool salvages = false;
};

// Returns void because ASSERT_EQ needs it; a failed assertion leaves this helper, not the calling
// test.
void execOrFail(const fs::path& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

std::vector<std::string> fileNames(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& item : fs::directory_iterator(dir)) {
    names.push_back(item.path().filename().string());
  }
  // Directory iteration has no fixed order, so the names are sorted to make two listings
  // comparable.
  std::sort(names.begin(), names.end());
  return names;
}

class SqliteRecovery : public ::testing::Test {
 protected:
  /// Leaves a sound store holding coins=20 and many filler rows, whose backup (the store as the first
  /// session left it) holds only coins=10 and volume=0.5, dated kBackupTime.
  void buildHistory() {
    {
      auto store = test::openStore(path_);
      ASSERT_NE(store, nullptr);
      store->setInt("coins", 10);
      store->setFloat("volume", 0.5f);
    }
    const fs::path firstSession = dir_ / "first-session";
    // Taken between the two sessions, while the store is closed, so the copy holds coins=10 and
    // volume=0.5 and nothing from the second session.
    fs::copy_file(path_, firstSession);
    {
      auto store = test::openStore(path_);
      ASSERT_NE(store, nullptr);
      store->setInt("coins", 20);
      // Keys of 71 characters, from filler/1000 to filler/1399, spread the table over many pages,
      // so cutting the file in half still leaves rows to salvage.
      for (int i = 0; i < 400; ++i) {
        store->setInt("filler/" + std::to_string(1000 + i) + std::string(60, 'f'), i);
      }
    }
    // With no write-ahead log left, the main file holds the whole store, and damage to that file
    // alone is enough.
    ASSERT_FALSE(fs::exists(test::withWal(path_)));
    // Closing a store refreshes its backup, so the second session's backup has to be overwritten
    // with the first session's copy. Without this the backup would hold coins=20 and a restore
    // could not be told from a salvage.
    fs::copy_file(firstSession, backup_, fs::copy_options::overwrite_existing);
    fs::remove(firstSession);
    fs::last_write_time(backup_, file_clock::from_sys(kBackupTime));
  }

  void damage(Damage kind) {
    const auto size = fs::file_size(path_);
    switch (kind) {
      case Damage::Garbage: {
        std::string bytes(8192, '\0');
        // A fixed seed gives the same bytes on each run. The state wraps at 32 bits and its top
        // byte is used: the first step gives 3554416254, whose top byte is 0xD3, so the file does
        // not begin with the S of SQLite's header.
        std::uint32_t state = 12345;
        for (char& byte : bytes) {
          state = state * 1103515245u + 12345u;
          byte = static_cast<char>(state >> 24);
        }
        test::writeBytes(path_, bytes);
        break;
      }
      case Damage::TruncatedHalf: fs::resize_file(path_, size / 2); break;
      // SQLite's file header is 100 bytes long, so 60 bytes cut it short.
      case Damage::TruncatedHeader: fs::resize_file(path_, 60); break;
      case Damage::Emptied: fs::resize_file(path_, 0); break;
      case Damage::CorruptPage: overwriteTablePage(); break;
      case Damage::WrongShape:
        fs::remove(path_);
        // A sound database whose prefs table has other columns: SQLite opens it without complaint,
        // and the store has to notice the shape itself.
        execOrFail(path_, "CREATE TABLE prefs(a, b); INSERT INTO prefs VALUES('coins', 5);");
        break;
      // SQLite accepts this insert, so the fault lies in one row and the other rows can still be
      // salvaged.
      case Damage::BadRow: execOrFail(path_, "INSERT INTO prefs VALUES('broken', 7, 1);"); break;
    }
  }

  // Overwrites the root page of the prefs table. The many filler rows make that root an inner page
  // pointing to the leaves, so losing it cuts off the rows even though their own pages are
  // untouched. This is why these cases expect no salvage.
  void overwriteTablePage() {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* query = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = 'prefs'", -1, &query, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
    const auto rootPage = sqlite3_column_int64(query, 0);
    // The statement must be finalized first, since sqlite3_close refuses to close a connection
    // that still has one.
    sqlite3_finalize(query);
    sqlite3_close(db);
    std::string bytes = test::readBytes(path_);
    // The header keeps the page size at offset 16, high byte first: 0x10 0x00 reads as 4096.
    const auto pageSize =
        static_cast<std::size_t>((static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]));
    // Page 1 holds the file header and the schema, so a table root comes after it. Pages count
    // from 1: with 4096-byte pages, page 2 starts at offset 4096.
    ASSERT_GT(rootPage, 1);
    ASSERT_LE(static_cast<std::size_t>(rootPage) * pageSize, bytes.size());
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>((static_cast<std::size_t>(rootPage) - 1) * pageSize),
                pageSize, '\xa5');
    test::writeBytes(path_, bytes);
  }

  std::unique_ptr<SqlitePrefStore> open(OpenReport& report) {
    // The short lock timeout lets the locked-store test fail quickly instead of waiting.
    return SqlitePrefStore::open(path_, report, {.lockTimeout = milliseconds{50}, .clock = [] { return kNow; }});
  }

  // Builds the expected name, such as prefs.sqlite.corrupt-20250102T030405Z; extra is the counter
  // added when that name is taken.
  fs::path asideFor(const fs::path& path, std::string_view extra = "") const {
    return test::withSuffix(path, std::string(".corrupt-") + kNowStamp + std::string(extra));
  }

  // Declared before the paths because members are initialized in this order and both paths derive
  // from it.
  test::TempDir dir_;
  fs::path path_ = dir_ / "prefs.sqlite";
  fs::path backup_ = SqlitePrefStore::backupPathFor(path_);
};

class SqliteRecoveryCases : public SqliteRecovery, public ::testing::WithParamInterface<RecoveryCase> {};

// Listed in key order, because it is compared with entries() as a sequence.
const std::vector<PrefEntry> kBackedUp = {{.key = "coins", .value = PrefValue{10}},
                                          {.key = "volume", .value = PrefValue{0.5f}}};

TEST_P(SqliteRecoveryCases, KeepsTheBadFileAsideAndStartsFromBackupOrEmpty) {
  const RecoveryCase& testCase = GetParam();
  buildHistory();
  if (!testCase.withBackup) {
    fs::remove(backup_);
  }
  damage(testCase.damage);
  // Read after the damage, since the aside file must match the damaged bytes and not the sound
  // ones.
  const std::string original = test::readBytes(path_);

  OpenReport report;
  auto store = open(report);
  ASSERT_NE(store, nullptr) << report.message;
  const fs::path aside = asideFor(path_);
  EXPECT_EQ(report.asidePath, aside);
  EXPECT_EQ(test::readBytes(aside), original);
  EXPECT_THAT(report.message, StartsWith("preference store " + path_.string() + " was unreadable ("));
  EXPECT_THAT(report.message, HasSubstr("; kept it as " + aside.string() + " and "));
  if (testCase.salvages) {
    EXPECT_EQ(report.outcome, OpenOutcome::Salvaged);
    EXPECT_THAT(report.message, HasSubstr(" rows that still read in it"));
    // Which rows survive depends on the damage, so no exact list is expected; an entry passes if
    // its value is one the file or the backup held. coins=10 passes only when there is a backup.
    for (const PrefEntry& entry : store->entries()) {
      const bool fromFile = entry.key.starts_with("filler/") || entry == PrefEntry{"coins", PrefValue{20}} ||
                            entry == PrefEntry{"volume", PrefValue{0.5f}};
      const bool fromBackup =
          testCase.withBackup && std::find(kBackedUp.begin(), kBackedUp.end(), entry) != kBackedUp.end();
      EXPECT_TRUE(fromFile || fromBackup) << entry.key;
    }
  } else if (testCase.withBackup) {
    EXPECT_EQ(report.outcome, OpenOutcome::RestoredFromBackup);
    EXPECT_THAT(report.message, HasSubstr(std::string("started from the backup of ") + kBackupDate));
    EXPECT_EQ(store->entries(), kBackedUp);
  } else {
    EXPECT_EQ(report.outcome, OpenOutcome::StartedEmpty);
    EXPECT_THAT(report.message, HasSubstr("started empty"));
    EXPECT_TRUE(store->entries().empty());
  }
  std::vector<PrefEntry> started = store->entries();

  store->setInt("after", 1);
  // The store is closed before reopening, so the second open reads what was saved. It must find a
  // sound file, report nothing, and leave the aside file as it was.
  store.reset();
  store = open(report);
  ASSERT_NE(store, nullptr) << report.message;
  EXPECT_EQ(report.outcome, OpenOutcome::Opened);
  EXPECT_EQ(report.message, "");
  EXPECT_EQ(store->getInt("after"), 1);
  store->remove("after");
  EXPECT_EQ(store->entries(), started);
  EXPECT_EQ(test::readBytes(aside), original);
}

// Emptied without a backup is left out because it counts as a fresh store and has its own test.
// Only the half-truncated and bad-row cases salvage.
INSTANTIATE_TEST_SUITE_P(Damages, SqliteRecoveryCases,
                         ::testing::Values(RecoveryCase{"garbage_with_backup", Damage::Garbage, true},
                                           RecoveryCase{"garbage_without_backup", Damage::Garbage, false},
                                           RecoveryCase{"truncated_with_backup", Damage::TruncatedHalf, true, true},
                                           RecoveryCase{"truncated_without_backup", Damage::TruncatedHalf, false, true},
                                           RecoveryCase{"header_only_with_backup", Damage::TruncatedHeader, true},
                                           RecoveryCase{"header_only_without_backup", Damage::TruncatedHeader, false},
                                           RecoveryCase{"emptied_with_backup", Damage::Emptied, true},
                                           RecoveryCase{"corrupt_page_with_backup", Damage::CorruptPage, true},
                                           RecoveryCase{"corrupt_page_without_backup", Damage::CorruptPage, false},
                                           RecoveryCase{"wrong_shape_with_backup", Damage::WrongShape, true},
                                           RecoveryCase{"wrong_shape_without_backup", Damage::WrongShape, false},
                                           RecoveryCase{"bad_row_with_backup", Damage::BadRow, true, true},
                                           RecoveryCase{"bad_row_without_backup", Damage::BadRow, false, true}),
                         [](const ::testing::TestParamInfo<RecoveryCase>& param) { return param.param.name; });

// SQLite treats a zero-length file as a new, empty database. With no backup to suggest lost data,
// nothing is reported or put aside, unlike the emptied case that has a backup.
TEST_F(SqliteRecovery, EmptiedFileWithoutBackupIsAFreshStore) {
  buildHistory();
  fs::remove(backup_);
  damage(Damage::Emptied);
  OpenReport report;
  auto store = open(report);
  ASSERT_NE(store, nullptr) << report.message;
  EXPECT_EQ(report.outcome, OpenOutcome::Opened);
  EXPECT_EQ(report.message, "");
  EXPECT_TRUE(store->entries().empty());
  EXPECT_THAT(fileNames(dir_.path()), ::testing::Not(::testing::Contains(HasSubstr(".corrupt-"))));
}

TEST_F(SqliteRecovery, AsideNameInUseIsNeverOverwritten) {
  buildHistory();
  damage(Damage::Garbage);
  test::writeBytes(asideFor(path_), "an older casualty");
  // The plain name and -2 are both taken, so the search must go on to -3.
  test::writeBytes(asideFor(path_, "-2"), "another one");
  const std::string original = test::readBytes(path_);

  OpenReport report;
  auto store = open(report);
  ASSERT_NE(store, nullptr) << report.message;
  EXPECT_EQ(report.asidePath, asideFor(path_, "-3"));
  EXPECT_EQ(test::readBytes(asideFor(path_, "-3")), original);
  EXPECT_EQ(test::readBytes(asideFor(path_)), "an older casualty");
  EXPECT_EQ(test::readBytes(asideFor(path_, "-2")), "another one");
}

TEST_F(SqliteRecovery, UnreadableBackupIsKeptAsideTooAndStoreStartsEmpty) {
  buildHistory();
  damage(Damage::Garbage);
  // Replaced after buildHistory, which writes the backup itself. Both files then get an aside name
  // with the same stamp, each built on its own path.
  test::writeBytes(backup_, "not a database either, but long enough to look like one's header area");
  const std::string originalBackup = test::readBytes(backup_);

  OpenReport report;
  auto store = open(report);
  ASSERT_NE(store, nullptr) << report.message;
  EXPECT_EQ(report.outcome, OpenOutcome::StartedEmpty);
  EXPECT_TRUE(store->entries().empty());
  const fs::path backupAside = asideFor(backup_);
  EXPECT_EQ(test::readBytes(backupAside), originalBackup);
  EXPECT_THAT(report.message, HasSubstr("started empty (its backup was unreadable too: "));
  EXPECT_THAT(report.message, EndsWith("; kept it as " + backupAside.string() + ")"));
}

TEST_F(SqliteRecovery, MissingStoreIsRestoredFromItsBackup) {
  buildHistory();
  fs::remove(path_);
  OpenReport report;
  auto store = open(report);
  ASSERT_NE(store, nullptr) << report.message;
  EXPECT_EQ(report.outcome, OpenOutcome::RestoredFromBackup);
  EXPECT_EQ(report.message,
            "preference store " + path_.string() + " was missing; started from the backup of " + kBackupDate);
  // There was no file to keep, so the aside path stays empty.
  EXPECT_EQ(report.asidePath, fs::path());
  EXPECT_EQ(store->entries(), kBackedUp);
}

TEST_F(SqliteRecovery, LockedStoreFailsAndIsLeftAlone) {
  buildHistory();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  // In exclusive locking mode the connection keeps its lock after COMMIT, until it closes. A lock
  // is not damage, so the open must fail without moving the file or turning to the backup.
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;", nullptr, nullptr, nullptr),
            SQLITE_OK);
  // Listed once the lock is held, so files the other connection created are already counted.
  const std::vector<std::string> before = fileNames(dir_.path());
  const std::string original = test::readBytes(path_);

  OpenReport report;
  EXPECT_EQ(open(report), nullptr);
  EXPECT_EQ(report.outcome, OpenOutcome::Failed);
  EXPECT_THAT(report.message, StartsWith("preference store " + path_.string() + " could not be opened: "));
  EXPECT_EQ(fileNames(dir_.path()), before);
  EXPECT_EQ(test::readBytes(path_), original);
  sqlite3_close(other);
}

TEST_F(SqliteRecovery, DirectoryInTheWayFailsWithoutMovingIt) {
  // The inner directory shows that the contents survive as well; the listing shows that no aside
  // file or backup appeared.
  fs::create_directories(path_ / "inside");
  OpenReport report;
  EXPECT_EQ(open(report), nullptr);
  EXPECT_EQ(report.outcome, OpenOutcome::Failed);
  EXPECT_TRUE(fs::is_directory(path_ / "inside"));
  EXPECT_EQ(fileNames(dir_.path()), std::vector<std::string>{"prefs.sqlite"});
}

}  // namespace
}  // namespace engine
