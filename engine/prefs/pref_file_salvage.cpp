// Salvage. SQLite stops a scan at the first page it cannot read, so rows are gathered in passes: the
// rows table and the checksums table are each scanned from their first key forward and from their last
// key backward (each pass ends at a bad page), then every key either pass met is looked up on its own
// in the other table, which reaches rows behind bad pages whenever the pages on the way to them read.
// A schema text that no longer parses is replaced first, on the copy, with writable_schema. A row
// counts only when its checksum matches (or, in a file that keeps none, when its value is valid).
#include "engine/prefs/pref_file_salvage.h"

#include <fstream>
#include <map>
#include <optional>
#include <string_view>
#include <system_error>

#include "engine/prefs/pref_row_sum.h"
#include "engine/prefs/sqlite_handle.h"
#include "engine/prefs/sqlite_pref_file.h"
#include "engine/prefs/sqlite_pref_schema.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

/// One key as the passes found it.
struct FoundRow {
  std::optional<std::int64_t> type;
  std::optional<std::int64_t> value;
  std::optional<std::int64_t> sum;
};

std::string columnText(sqlite3_stmt* statement, int column) {
  const auto* text = sqlite3_column_text(statement, column);
  const int bytes = sqlite3_column_bytes(statement, column);
  return text == nullptr ? std::string()
                         : std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes));
}

bool isInteger(sqlite3_stmt* statement, int column) {
  return sqlite3_column_type(statement, column) == SQLITE_INTEGER;
}

/// Runs `sql` (binding `key` as ?1 when given) and calls onRow for each row until the end or the first
/// error. Whether the statement could be prepared at all.
template <typename OnRow>
bool readWhatReads(sqlite3* db, std::string_view sql, const std::string* key, OnRow&& onRow) {
  SqliteStatement statement;
  if (prepareStatement(db, sql, statement) != SQLITE_OK) {
    return false;
  }
  if (key != nullptr) {
    sqlite3_bind_text(statement.get(), 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
  }
  while (sqlite3_step(statement.get()) == SQLITE_ROW) {
    if (sqlite3_column_type(statement.get(), 0) == SQLITE_TEXT) {
      onRow(statement.get());
    }
  }
  return true;
}

SqliteDb openCopy(const fs::path& copy) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(copy.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  SqliteDb db(raw);
  if (rc != SQLITE_OK) {
    return nullptr;
  }
  sqlite3_extended_result_codes(db.get(), 1);
  // Schema entries that do not parse are skipped instead of failing every statement; the first
  // statement after turning this on may still fail on them.
  sqlite3_exec(db.get(), "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
  sqlite3_exec(db.get(), "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  return db;
}

/// Puts this build's schema text back for the tables it reads, on the copy.
void rewriteSchema(sqlite3* db) {
  const std::pair<std::string_view, std::string_view> tables[] = {{"prefs", kCreateTable},
                                                                  {"prefs_sum", kSumTableSchema}};
  for (const auto& [name, sql] : tables) {
    SqliteStatement update;
    if (prepareStatement(db, "UPDATE sqlite_master SET sql = ?2 WHERE type = 'table' AND (name = ?1 OR tbl_name = ?1)",
                         update) != SQLITE_OK) {
      return;
    }
    sqlite3_bind_text(update.get(), 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
    sqlite3_bind_text(update.get(), 2, sql.data(), static_cast<int>(sql.size()), SQLITE_STATIC);
    sqlite3_step(update.get());
  }
}

bool copyIfThere(const fs::path& from, const fs::path& to) {
  std::error_code error;
  if (!fs::exists(from, error)) {
    return !error;
  }
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
  return !error;
}

/// Whether the file begins as every SQLite database does; SQLite reads nothing of one that does not.
bool startsAsDatabase(const fs::path& path) {
  constexpr std::string_view kHeader{"SQLite format 3\0", 16};
  std::ifstream file(path, std::ios::binary);
  std::string start(kHeader.size(), '\0');
  return file.read(start.data(), static_cast<std::streamsize>(start.size())) && start == kHeader;
}

void removeCopy(const fs::path& copy) {
  std::error_code ignored;
  for (const std::string_view suffix : {"", "-wal", "-shm", "-journal"}) {
    fs::remove(withSuffix(copy, suffix), ignored);
  }
}

void gatherRows(sqlite3* db, std::map<std::string, FoundRow>& found) {
  const auto takeRow = [&](sqlite3_stmt* row) {
    if (isInteger(row, 1) && isInteger(row, 2)) {
      FoundRow& entry = found[columnText(row, 0)];
      entry.type = sqlite3_column_int64(row, 1);
      entry.value = sqlite3_column_int64(row, 2);
    }
  };
  readWhatReads(db, "SELECT key, type, value FROM prefs ORDER BY key", nullptr, takeRow);
  readWhatReads(db, "SELECT key, type, value FROM prefs ORDER BY key DESC", nullptr, takeRow);
}

/// Whether the file keeps checksums at all.
bool gatherSums(sqlite3* db, std::map<std::string, FoundRow>& found) {
  const auto takeSum = [&](sqlite3_stmt* row) {
    if (isInteger(row, 1)) {
      found[columnText(row, 0)].sum = sqlite3_column_int64(row, 1);
    }
  };
  bool kept = readWhatReads(db, "SELECT key, sum FROM prefs_sum ORDER BY key", nullptr, takeSum);
  readWhatReads(db, "SELECT key, sum FROM prefs_sum ORDER BY key DESC", nullptr, takeSum);
  // A schema that still names the checksums (their table or triggers) keeps them, even when their table
  // no longer reads: its rows are then unchecked, and unsound.
  readWhatReads(db, "SELECT name FROM sqlite_master WHERE name LIKE 'prefs\\_sum%' ESCAPE '\\'", nullptr,
                [&](sqlite3_stmt*) { kept = true; });
  return kept;
}

void lookUpMissing(sqlite3* db, bool keepsSums, std::map<std::string, FoundRow>& found) {
  for (auto& [key, row] : found) {
    if (!row.value) {
      readWhatReads(db, "SELECT key, type, value FROM prefs WHERE key = ?1", &key, [&](sqlite3_stmt* statement) {
        if (isInteger(statement, 1) && isInteger(statement, 2)) {
          row.type = sqlite3_column_int64(statement, 1);
          row.value = sqlite3_column_int64(statement, 2);
        }
      });
    }
    if (keepsSums && !row.sum) {
      readWhatReads(db, "SELECT key, sum FROM prefs_sum WHERE key = ?1", &key, [&](sqlite3_stmt* statement) {
        if (isInteger(statement, 1)) {
          row.sum = sqlite3_column_int64(statement, 1);
        }
      });
    }
  }
}

}  // namespace

SalvagedPrefs salvagePrefFile(const fs::path& path) {
  const fs::path copy = withSuffix(path, ".salvage");
  removeCopy(copy);
  SalvagedPrefs salvaged;
  if (!startsAsDatabase(path)) {
    return salvaged;  // nothing in it reads, however large it is: no copy of it is made
  }
  if (!copyIfThere(path, copy) || !copyIfThere(withSuffix(path, "-wal"), withSuffix(copy, "-wal"))) {
    removeCopy(copy);
    return salvaged;
  }
  if (SqliteDb db = openCopy(copy)) {
    rewriteSchema(db.get());
  }
  std::map<std::string, FoundRow> found;
  bool keepsSums = false;
  // Reopened so the rewritten schema is the one read.
  if (SqliteDb db = openCopy(copy)) {
    gatherRows(db.get(), found);
    keepsSums = gatherSums(db.get(), found);
    lookUpMissing(db.get(), keepsSums, found);
  }
  removeCopy(copy);

  for (auto& [key, row] : found) {
    const std::optional<PrefValue> value =
        row.value ? decodePrefValue(*row.type, *row.value) : std::optional<PrefValue>();
    const bool sound = value && (keepsSums ? row.sum == prefRowSum(key, *row.type, *row.value) : true);
    if (sound) {
      salvaged.entries.push_back(PrefEntry{.key = key, .value = *value});
    } else {
      salvaged.lost.push_back(key);
    }
  }
  return salvaged;
}

}  // namespace engine
