/*
 * Opens, checks, copies and sets aside the SQLite file behind a preference store. An opening runs
 * the integrity check, then the schema and row checks, then, for a writer, the preparation; the
 * first fault ends it, and the caller gets the connection only when no step failed. Faults come in
 * two kinds: Unreadable blames the content, Failed blames the circumstances, such as a lock or
 * missing rights. A snapshot passes the same checks before it replaces its target. The value codec
 * and the row checksum work on the same integer pair, so a change to either affects files already
 * written.
 */
#include "engine/prefs/sqlite_pref_file.h"

#include <algorithm>
#include <array>
#include <bit>
#include <ctime>
#include <limits>
#include <string_view>
#include <utility>

#include "engine/prefs/pref_row_sum.h"
#include "engine/prefs/sqlite_pref_schema.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

/// `path` as an SQLite URI that reads the file as it lies on disk: every byte but letters, digits
/// and "/-._~" percent-encoded, so no character of the path can add a parameter.
std::string immutableUri(const fs::path& path) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const char c : path.string()) {
    // Without the unsigned cast, a byte above 0x7F could be negative and index outside the digit
    // table.
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
                       c == '/' || c == '-' || c == '.' || c == '_' || c == '~';
    if (plain) {
      uri += c;
    } else {
      // High half first, then low: a space (0x20) becomes %20 and a question mark (0x3F) becomes
      // %3F, so "a b?.db" gives "file:a%20b%3F.db?immutable=1".
      uri += '%';
      uri += kDigits[byte >> 4];
      uri += kDigits[byte & 0xF];
    }
  }
  return uri + "?immutable=1";
}

/// Files up to this size get the full integrity_check at opening; larger ones the quick_check.
constexpr std::uint64_t kFullCheckBytes = std::uint64_t{4} << 20;

struct ColumnShape {
  std::string_view name;
  std::string_view declaredType;
  int primaryKey;
};

// In table order, because hasExpectedShape compares by position.
constexpr std::array<ColumnShape, 3> kColumns{{
    {.name = "key", .declaredType = "TEXT", .primaryKey = 1},
    {.name = "type", .declaredType = "INTEGER", .primaryKey = 0},
    {.name = "value", .declaredType = "INTEGER", .primaryKey = 0},
}};

// These codes are what the type column of existing files holds. Swapping them would make the int
// 1065353216 read back as the float 1.0f.
constexpr std::int64_t kIntType = 0;
constexpr std::int64_t kFloatType = 1;

/// Whether anything, even a dangling link, sits at `path`; an error that hides the answer counts as yes.
bool isTaken(const fs::path& path) {
  std::error_code error;
  return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

// Extended result codes keep the primary code in their low byte, so the mask lets variants match
// too: SQLITE_CORRUPT_VTAB is 267, and 267 & 0xff is 11, SQLITE_CORRUPT.
bool isContentFault(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

// Sorts an SQLite error into one of the two fault kinds. `doing` goes only into the text of a
// Failed fault, where the step that was under way helps to explain it.
PrefFile faultFrom(sqlite3* db, int rc, std::string_view doing) {
  PrefFile file;
  file.fault = isContentFault(rc) ? PrefFileFault::Unreadable : PrefFileFault::Failed;
  file.detail =
      file.fault == PrefFileFault::Unreadable ? sqliteError(db, rc) : std::string(doing) + ": " + sqliteError(db, rc);
  return file;
}

PrefFile unreadable(std::string detail) {
  PrefFile file;
  file.fault = PrefFileFault::Unreadable;
  file.detail = std::move(detail);
  return file;
}

std::string columnText(sqlite3_stmt* statement, int column) {
  // The text is fetched before the size, since fetching may convert the value and the byte count
  // must describe the converted form. Building the string from the count keeps embedded zero
  // bytes; SQL NULL becomes an empty string.
  const auto* text = sqlite3_column_text(statement, column);
  const int bytes = sqlite3_column_bytes(statement, column);
  return text == nullptr ? std::string()
                         : std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes));
}

/// Runs `sql`, calling onRow(statement) for each result row; returns SQLITE_DONE on success.
template <typename OnRow>
int eachRow(sqlite3* db, std::string_view sql, OnRow&& onRow) {
  SqliteStatement statement;
  // Only the first statement in `sql` is prepared and anything after it is ignored, so each call
  // has to pass a single statement.
  int rc = prepareStatement(db, sql, statement);
  if (rc != SQLITE_OK) {
    return rc;
  }
  // The loop ends on SQLITE_DONE or on an error, so onRow may already have seen some rows when the
  // result is a failure. Callers have to check the code before they trust what they collected.
  while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
    onRow(statement.get());
  }
  return rc;
}

int execute(sqlite3* db, std::string_view sql) {
  const int rc = eachRow(db, sql, [](sqlite3_stmt*) {});
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Compares the columns of prefs with kColumns one by one. `rc` tells whether the query itself
// worked and has to be looked at first, as a failed query also returns false. A missing table
// gives no rows, so the count stays 0 and the shape does not match.
bool hasExpectedShape(sqlite3* db, int& rc) {
  std::size_t column = 0;
  bool matches = true;
  rc = eachRow(db, "SELECT name, type, pk FROM pragma_table_info('prefs') ORDER BY cid", [&](sqlite3_stmt* row) {
    // The bound is tested first, so a fourth column counts as a mismatch before kColumns is
    // indexed with it.
    if (column >= kColumns.size() || columnText(row, 0) != kColumns[column].name ||
        columnText(row, 1) != kColumns[column].declaredType ||
        sqlite3_column_int(row, 2) != kColumns[column].primaryKey) {
      matches = false;
    }
    ++column;
  });
  return matches && column == kColumns.size();
}

/// The size of the database `db` holds, in bytes; 0 when it cannot be told.
std::uint64_t databaseBytes(sqlite3* db) {
  std::uint64_t pages = 0;
  std::uint64_t pageSize = 0;
  eachRow(db, "SELECT page_count, page_size FROM pragma_page_count, pragma_page_size", [&](sqlite3_stmt* row) {
    pages = static_cast<std::uint64_t>(sqlite3_column_int64(row, 0));
    pageSize = static_cast<std::uint64_t>(sqlite3_column_int64(row, 1));
  });
  return pages * pageSize;
}

/// Runs integrity_check (quick_check on a file past kFullCheckBytes); None when the file passed.
PrefFile checkIntegrity(sqlite3* db) {
  // With 4096-byte pages, 1024 pages are exactly 4 MiB and still get the full check; 1025 get the
  // quick one. An unknown size reads as 0 and so gets the full check.
  const std::string_view pragma = databaseBytes(db) <= kFullCheckBytes ? "integrity_check" : "quick_check";
  std::vector<std::string> problems;
  const int rc = eachRow(db, pragma == "integrity_check" ? "PRAGMA integrity_check" : "PRAGMA quick_check",
                         [&](sqlite3_stmt* row) { problems.push_back(columnText(row, 0)); });
  if (rc != SQLITE_DONE) {
    return faultFrom(db, rc, "checking");
  }
  // A sound database answers with the single row "ok". Otherwise each row describes a problem, and
  // the first is enough for the message.
  if (problems.size() != 1 || problems.front() != "ok") {
    return unreadable(std::string(pragma) + ": " + (problems.empty() ? std::string("no answer") : problems.front()));
  }
  return {};
}

/// The schema text SQLite keeps for what `create` makes.
std::string storedText(std::string_view create) {
  constexpr std::string_view kIfNotExists = "IF NOT EXISTS ";
  std::string stored(create);
  // SQLite leaves IF NOT EXISTS out of the text it keeps in sqlite_master, so the creating text
  // has to lose it before the two can be compared.
  if (const std::size_t at = stored.find(kIfNotExists); at != std::string::npos) {
    stored.erase(at, kIfNotExists.size());
  }
  return stored;
}

/// Whether the schema entry is one the store made with its text intact. The rows table is left to the
/// shape check; other tables (a later build's) are allowed, other triggers are not, as they act on writes.
bool isSoundSchemaEntry(std::string_view type, std::string_view name, std::string_view sql) {
  // Only triggers and the two helper tables go on to the text comparison.
  if (name == "prefs" || (type != "trigger" && name != "applied_frame" && name != "prefs_sum")) {
    return true;
  }
  if (sql == storedText(kCreateFrameTable) || sql == kSumTableSchema) {
    return true;
  }
  return std::any_of(kCreateSumTriggers.begin(), kCreateSumTriggers.end(),
                     [&](std::string_view create) { return sql == storedText(create); });
}

/// One row of `SELECT key, type, value, sum` as read.
struct RowCheck {
  /// nullopt when the columns hold no valid value or the checksum disagrees.
  std::optional<PrefValue> value;
  /// The row had a checksum (and it matched, when value is set).
  bool summed = false;
  /// Why the row is unsound, when value is nullopt.
  std::string problem;
};

// Validates in steps: column types, then the checksum, then the value's range. A NULL checksum is
// accepted and leaves `summed` false, which lets rows written before checksums existed still load.
RowCheck checkRow(sqlite3_stmt* row, std::string_view key) {
  RowCheck checked;
  const bool typed = sqlite3_column_type(row, 0) == SQLITE_TEXT && sqlite3_column_type(row, 1) == SQLITE_INTEGER &&
                     sqlite3_column_type(row, 2) == SQLITE_INTEGER;
  const int sumType = sqlite3_column_type(row, 3);
  if (!typed || (sumType != SQLITE_NULL && sumType != SQLITE_INTEGER)) {
    checked.problem = "a row holds no valid value";
    return checked;
  }
  const std::int64_t type = sqlite3_column_int64(row, 1);
  const std::int64_t value = sqlite3_column_int64(row, 2);
  checked.summed = sumType == SQLITE_INTEGER;
  // The sum covers the raw integers as stored, so a changed type or value is caught even when it
  // would still decode to a valid preference.
  if (checked.summed && sqlite3_column_int64(row, 3) != prefRowSum(key, type, value)) {
    checked.problem = "a row fails its checksum";
    return checked;
  }
  checked.value = decodePrefValue(type, value);
  if (!checked.value) {
    checked.problem = "a row holds no valid value";
  }
  return checked;
}

/// Checks the table's shape and decodes every row into `file.entries`, checking each against its
/// checksum when the file keeps them.
void loadTable(sqlite3* db, PrefFile& file) {
  // Each failure below replaces the whole of `file`, so a caller never sees a fault together with
  // entries from a partly read table.
  int rc = SQLITE_OK;
  const bool shaped = hasExpectedShape(db, rc);
  if (rc != SQLITE_DONE) {
    file = faultFrom(db, rc, "reading the table shape");
    return;
  }
  if (!shaped) {
    file = unreadable("table prefs has the wrong shape");
    return;
  }
  std::string damagedEntry;
  // Indexes that SQLite makes by itself have no sql text and are skipped. The first damaged entry
  // is kept for the message.
  rc = eachRow(db, "SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL", [&](sqlite3_stmt* row) {
    if (damagedEntry.empty() && !isSoundSchemaEntry(columnText(row, 0), columnText(row, 1), columnText(row, 2))) {
      damagedEntry = columnText(row, 1);
    }
  });
  if (rc != SQLITE_DONE) {
    file = faultFrom(db, rc, "reading the schema");
    return;
  }
  if (!damagedEntry.empty()) {
    // A text that still parses but says something else fails only later, at writing.
    file = unreadable("the schema text of " + damagedEntry + " is not the one the store wrote");
    return;
  }
  bool hasFrameTable = false;
  rc = eachRow(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name IN ('applied_frame', 'prefs_sum')",
               [&](sqlite3_stmt* row) {
                 (columnText(row, 0) == "prefs_sum" ? file.hasSums : hasFrameTable) = true;
               });
  if (rc != SQLITE_DONE) {
    file = faultFrom(db, rc, "reading the schema");
    return;
  }
  std::string badRow;
  // The left join keeps rows that lack a checksum, with NULL in its place. The other query selects
  // a literal NULL, so that both have four columns and share one row handler.
  rc = eachRow(db,
               file.hasSums ? "SELECT p.key, p.type, p.value, s.sum FROM prefs AS p LEFT JOIN prefs_sum AS s ON s.key = p.key ORDER BY p.key"
                            : "SELECT key, type, value, NULL FROM prefs",
               [&](sqlite3_stmt* row) {
                 std::string key = columnText(row, 0);
                 const RowCheck checked = checkRow(row, key);
                 if (checked.value && checked.summed) {
                   file.entries.push_back(PrefEntry{.key = std::move(key), .value = *checked.value});
                 } else if (checked.value) {
                   // The key is copied here because the next line moves it into the entry.
                   // prepareForWriting later gives these rows their checksums.
                   file.unsummedKeys.push_back(key);
                   file.entries.push_back(PrefEntry{.key = std::move(key), .value = *checked.value});
                 } else if (badRow.empty()) {
                   // One bad row condemns the table, but reading goes on; only the first problem
                   // is reported.
                   badRow = checked.problem;
                 }
               });
  if (rc != SQLITE_DONE) {
    file = faultFrom(db, rc, "reading the preferences");
    return;
  }
  if (!badRow.empty()) {
    file = unreadable(badRow);
    return;
  }
  if (file.hasSums) {
    int orphans = 0;
    // The join above starts from prefs and cannot see a checksum whose row is gone. Such a
    // leftover shows that a preference was lost, so the file counts as unreadable.
    rc = eachRow(db, "SELECT count(*) FROM prefs_sum AS s WHERE NOT EXISTS (SELECT 1 FROM prefs AS p WHERE p.key = s.key)",
                 [&](sqlite3_stmt* row) { orphans = sqlite3_column_int(row, 0); });
    if (rc != SQLITE_DONE) {
      file = faultFrom(db, rc, "reading the checksums");
      return;
    }
    if (orphans > 0) {
      file = unreadable(std::to_string(orphans) + " checksum(s) belong to no row");
      return;
    }
  }
  if (hasFrameTable) {
    rc = eachRow(db, "SELECT number FROM applied_frame WHERE id = 0", [&](sqlite3_stmt* row) {
      // A negative number is raised to 0 first; cast directly, -1 would become
      // 18446744073709551615 and look like a frame far ahead.
      file.appliedFrame = static_cast<std::uint64_t>(std::max<std::int64_t>(0, sqlite3_column_int64(row, 0)));
    });
  }
  if (rc != SQLITE_DONE) {
    file = faultFrom(db, rc, "reading the last applied frame");
  }
}

std::vector<std::string> allKeys(const std::vector<PrefEntry>& entries) {
  std::vector<std::string> keys;
  keys.reserve(entries.size());
  for (const PrefEntry& entry : entries) {
    keys.push_back(entry.key);
  }
  return keys;
}

/// Gives the rows in `keys` their checksums, in one transaction.
int addSums(sqlite3* db, const std::vector<PrefEntry>& entries, const std::vector<std::string>& keys) {
  if (keys.empty()) {
    return SQLITE_OK;
  }
  SqliteStatement insert;
  int rc = prepareStatement(db, "INSERT OR REPLACE INTO prefs_sum(key, sum) VALUES(?1, ?2)", insert);
  // BEGIN IMMEDIATE takes the write lock at once, so another writer is met here and not partway
  // through the inserts.
  if (rc != SQLITE_OK || (rc = execute(db, "BEGIN IMMEDIATE")) != SQLITE_OK) {
    return rc;
  }
  for (const std::string& key : keys) {
    const auto entry = std::lower_bound(entries.begin(), entries.end(), key,
                                        [](const PrefEntry& e, const std::string& k) { return e.key < k; });
    if (entry == entries.end() || entry->key != key) {
      continue;
    }
    // Encoding the decoded value gives back the integers that checkRow sums: 1.0f gives type 1 and
    // value 1065353216.
    const StoredPrefValue stored = encodePrefValue(entry->value);
    // SQLITE_STATIC makes SQLite keep the pointer without copying. That holds because `keys`
    // outlives the step, and each round binds its own key before stepping.
    sqlite3_bind_text(insert.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int64(insert.get(), 2, prefRowSum(key, stored.type, stored.value));
    rc = sqlite3_step(insert.get());
    sqlite3_reset(insert.get());
    // One failed insert undoes the whole batch, so the file is not left with part of the new
    // checksums.
    if (rc != SQLITE_DONE) {
      execute(db, "ROLLBACK");
      return rc;
    }
  }
  return execute(db, "COMMIT");
}

/// WAL with synchronous=NORMAL (a commit is a write() to the WAL, which outlives a killed process), the
/// preference table when the database is new, the applied frame's and the checksums' tables and the
/// checksums' triggers when it lacks them, and a checksum for every row without one.
int prepareForWriting(sqlite3* db, bool fresh, const PrefFile& file) {
  for (const std::string_view sql :
       {std::string_view("PRAGMA journal_mode=WAL"), std::string_view("PRAGMA synchronous=NORMAL")}) {
    if (const int rc = execute(db, sql); rc != SQLITE_OK) {
      return rc;
    }
  }
  if (fresh) {
    if (const int rc = execute(db, kCreateTable); rc != SQLITE_OK) {
      return rc;
    }
  }
  if (const int rc = execute(db, kCreateFrameTable); rc != SQLITE_OK) {
    return rc;
  }
  if (const int rc = execute(db, kCreateSumTable); rc != SQLITE_OK) {
    return rc;
  }
  for (const std::string_view trigger : kCreateSumTriggers) {
    if (const int rc = execute(db, trigger); rc != SQLITE_OK) {
      return rc;
    }
  }
  // A new database has no entries, so this does nothing for it. A file that had no checksum table
  // gets a sum for its loaded rows, one that had it only for those found without.
  return addSums(db, file.entries, file.hasSums ? file.unsummedKeys : allKeys(file.entries));
}

}  // namespace

// Opens the file at `path` as `check` asks and returns either its contents with a live connection
// or a fault with its detail. The immutable mode applies only to reading; a writable check ignores
// it.
PrefFile openPrefFile(const fs::path& path, const PrefFileCheck& check) {
  // NOMUTEX: the owner serialises every use of the connection with its own mutex.
  const bool immutable = check.immutable && !check.writable;
  const int flags = (check.writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY) |
                    SQLITE_OPEN_NOMUTEX | (immutable ? SQLITE_OPEN_URI : 0);
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(immutable ? immutableUri(path).c_str() : path.c_str(), &raw, flags, nullptr);
  // Owned before `rc` is looked at, because SQLite usually hands out a connection even when
  // opening fails, and that one must be closed too.
  SqliteDb db(raw);
  if (rc != SQLITE_OK) {
    return faultFrom(db.get(), rc, "opening");
  }
  if (check.writable && sqlite3_db_readonly(db.get(), "main") == 1) {
    // SQLite opens a file it may not write read-only, and every commit would then fail unseen.
    PrefFile file;
    file.fault = PrefFileFault::Failed;
    file.detail = "the file is read-only";
    return file;
  }
  sqlite3_extended_result_codes(db.get(), 1);
  // Set before the first query, so that the checks below wait for another process's lock instead
  // of failing at once.
  sqlite3_busy_timeout(db.get(), static_cast<int>(check.lockTimeout.count()));

  if (PrefFile problem = checkIntegrity(db.get()); problem.fault != PrefFileFault::None) {
    return problem;
  }
  int schemaObjects = 0;
  rc = eachRow(db.get(), "SELECT count(*) FROM sqlite_master",
               [&](sqlite3_stmt* row) { schemaObjects = sqlite3_column_int(row, 0); });
  if (rc != SQLITE_DONE) {
    return faultFrom(db.get(), rc, "reading the schema");
  }
  // No schema entries means a file just created or an empty one. A writer that does not require
  // the table may fill it; for a reader it is a fault, since there is nothing to read and nothing
  // may be created.
  const bool fresh = schemaObjects == 0;
  if (fresh && (check.requireTable || !check.writable)) {
    return unreadable("it holds no preference table");
  }
  PrefFile file;
  if (!fresh) {
    loadTable(db.get(), file);
    if (file.fault != PrefFileFault::None) {
      return file;
    }
  }
  // Preparation comes after the checks, so a file found damaged is reported before any table or
  // checksum is added to it.
  if (check.writable) {
    if (rc = prepareForWriting(db.get(), fresh, file); rc != SQLITE_OK) {
      return faultFrom(db.get(), rc, "preparing for writing");
    }
  }
  // The connection is handed over last; on each earlier return `db` closes it.
  file.db = std::move(db);
  return file;
}

// Copies the open database `source` to `target` through a temporary file beside it, and returns an
// empty string on success or else the reason. The target is touched only by the final rename, so a
// failure before it leaves the previous snapshot in place.
std::string writeSnapshot(sqlite3* source, const fs::path& target) {
  const fs::path temporary = withSuffix(target, ".tmp");
  std::error_code ignored;
  // An interrupted run may have left these behind. A stale journal matters most: SQLite could take
  // it for an unfinished transaction and roll its pages back into the new copy.
  fs::remove(temporary, ignored);
  fs::remove(withSuffix(temporary, "-journal"), ignored);

  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(temporary.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  SqliteDb destination(raw);
  if (rc != SQLITE_OK) {
    return "creating " + temporary.string() + ": " + sqliteError(destination.get(), rc);
  }
  sqlite3_backup* backup = sqlite3_backup_init(destination.get(), "main", source, "main");
  if (backup == nullptr) {
    return "copying: " + std::string(sqlite3_errmsg(destination.get()));
  }
  // -1 copies all pages in one step. The backup is finished whatever the step returned, since that
  // frees it and the destination cannot close cleanly before.
  rc = sqlite3_backup_step(backup, -1);
  const int finished = sqlite3_backup_finish(backup);
  if (rc != SQLITE_DONE || finished != SQLITE_OK) {
    return "copying: " + std::string(sqlite3_errstr(rc != SQLITE_DONE ? rc : finished));
  }
  // The copy carries the source's WAL flag; a rollback-journal file stands alone and opens read-only.
  if (rc = execute(destination.get(), "PRAGMA journal_mode=DELETE"); rc != SQLITE_OK) {
    return "finishing the copy: " + sqliteError(destination.get(), rc);
  }
  // Checked after the journal mode change, so what passes is the file in its final form. The rows
  // loaded here are thrown away; only the fault counts.
  PrefFile copy = checkIntegrity(destination.get());
  if (copy.fault == PrefFileFault::None) {
    loadTable(destination.get(), copy);
  }
  if (copy.fault != PrefFileFault::None) {
    destination.reset();
    fs::remove(temporary, ignored);
    return "the copy fails its check (" + copy.detail + "); kept the previous one";
  }
  // The plain sqlite3_close reports a connection still in use, where the closer's sqlite3_close_v2
  // would put the closing off and return OK. The file must really be closed before it is renamed.
  if (rc = sqlite3_close(destination.get()); rc != SQLITE_OK) {
    return "closing the copy: " + std::string(sqlite3_errstr(rc));
  }
  // The connection is already closed; without the release the smart pointer would close it a
  // second time.
  static_cast<void>(destination.release());
  std::error_code error;
  fs::rename(temporary, target, error);
  return error ? "renaming the copy: " + error.message() : std::string();
}

// Renames the file and its companions to a common new stem that carries the UTC time, and returns
// the new path. On failure the result is empty and `error` is set.
fs::path moveAside(const fs::path& path, std::chrono::system_clock::time_point now, std::error_code& error) {
  constexpr std::array<std::string_view, 3> kCompanions{"-wal", "-shm", "-frames"};
  constexpr int kMaxAttempts = 10000;
  const std::string stem = ".corrupt-" + formatUtc(now, "%Y%m%dT%H%M%SZ");
  for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
    const fs::path aside = withSuffix(path, attempt == 1 ? stem : stem + "-" + std::to_string(attempt));
    // A name is used only when it and its companion names are all free, since a rename can
    // silently replace an existing file. The second try ends in "-2", the third in "-3".
    bool taken = isTaken(aside);
    for (const std::string_view companion : kCompanions) {
      taken = taken || isTaken(withSuffix(aside, companion));
    }
    if (taken) {
      continue;
    }
    fs::rename(path, aside, error);
    for (const std::string_view companion : kCompanions) {
      const fs::path from = withSuffix(path, companion);
      // Companions need not exist, so an absent one is skipped. After a first error no further
      // file is moved.
      if (!error && isTaken(from)) {
        fs::rename(from, withSuffix(aside, companion), error);
      }
    }
    return error ? fs::path() : aside;
  }
  // Reached only when all 10000 names were taken; no file has been moved by then.
  error = std::make_error_code(std::errc::file_exists);
  return {};
}

fs::path withSuffix(const fs::path& path, std::string_view suffix) {
  fs::path result = path;
  // path's += appends to the file name, where /= would add a directory level: "a/b.db" with ".tmp"
  // gives "a/b.db.tmp".
  result += suffix;
  return result;
}

std::string formatUtc(std::chrono::system_clock::time_point time, const char* format) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  std::array<char, 64> buffer{};
  // strftime returns 0 when the text and its terminator do not fit in 64 bytes, which gives an
  // empty string.
  const std::size_t length = std::strftime(buffer.data(), buffer.size(), format, &utc);
  return std::string(buffer.data(), length);
}

// Turns a value into the two integers of its row. A float is stored by its bit pattern, not its
// number, so it comes back exactly: 1.0f is kept as 1065353216.
StoredPrefValue encodePrefValue(const PrefValue& value) {
  if (const auto* number = std::get_if<std::int32_t>(&value)) {
    return {.type = kIntType, .value = *number};
  }
  return {.type = kFloatType, .value = std::bit_cast<std::uint32_t>(std::get<float>(value))};
}

// The inverse of encodePrefValue. The range is tested before narrowing, so an int row holding
// 2147483648 is refused instead of wrapping to -2147483648; a negative float pattern or an unknown
// type gives nullopt as well.
std::optional<PrefValue> decodePrefValue(std::int64_t type, std::int64_t value) {
  if (type == kIntType && value >= std::numeric_limits<std::int32_t>::min() &&
      value <= std::numeric_limits<std::int32_t>::max()) {
    return PrefValue{static_cast<std::int32_t>(value)};
  }
  if (type == kFloatType && value >= 0 && value <= std::numeric_limits<std::uint32_t>::max()) {
    return PrefValue{std::bit_cast<float>(static_cast<std::uint32_t>(value))};
  }
  return std::nullopt;
}

}  // namespace engine
