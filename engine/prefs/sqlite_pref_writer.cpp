/*
 * Writes a batch of preference changes as one SQLite transaction, with statements compiled once
 * and reused for every batch. commit() takes the write lock, calls write() for the rows, then
 * commits or rolls back. Each statement runs through step(), which leaves it reset and unbound for
 * its next use.
 */
#include "engine/prefs/sqlite_pref_writer.h"

#include <utility>

#include "engine/prefs/pref_row_sum.h"
#include "engine/prefs/sqlite_pref_file.h"

namespace engine {

std::optional<PrefDbWriter> PrefDbWriter::create(SqliteDb db, std::string& error) {
  PrefDbWriter writer(std::move(db));
  // The pointers refer to members of the local writer, so the loop must finish before it is
  // returned. BEGIN IMMEDIATE takes the write lock at once, so a busy database shows up before any
  // row is touched.
  const std::pair<SqliteStatement*, std::string_view> statements[] = {
      {&writer.begin_, "BEGIN IMMEDIATE"},
      {&writer.commit_, "COMMIT"},
      {&writer.rollback_, "ROLLBACK"},
      {&writer.upsert_,
       "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
       "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
      {&writer.upsertSum_, "INSERT OR REPLACE INTO prefs_sum(key, sum) VALUES(?1, ?2)"},
      {&writer.erase_, "DELETE FROM prefs WHERE key = ?1"},
      {&writer.eraseAll_, "DELETE FROM prefs"},
      {&writer.markApplied_,
       "INSERT INTO applied_frame(id, number) VALUES(0, ?1) ON CONFLICT(id) DO UPDATE SET number = excluded.number"},
  };
  for (const auto& [statement, sql] : statements) {
    if (const int rc = prepareStatement(writer.db(), sql, *statement, SQLITE_PREPARE_PERSISTENT); rc != SQLITE_OK) {
      error = "preparing statements: " + sqliteError(writer.db(), rc);
      return std::nullopt;
    }
  }
  return writer;
}

// Any result but SQLITE_DONE counts as a failure, even a row, since none of these statements
// returns one. Clearing the bindings drops the key pointers, which SQLITE_STATIC only borrows.
int PrefDbWriter::step(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int PrefDbWriter::write(const PrefChanges& changes, std::optional<std::uint64_t> appliedFrame) {
  // Stored in the same transaction as the rows, so the number and the rows take effect together.
  if (appliedFrame) {
    sqlite3_bind_int64(markApplied_.get(), 1, static_cast<sqlite3_int64>(*appliedFrame));
    if (const int rc = step(markApplied_.get()); rc != SQLITE_OK) {
      return rc;
    }
  }
  // Must come before the writes, or it would delete the rows this batch has just stored.
  if (changes.cleared) {
    if (const int rc = step(eraseAll_.get()); rc != SQLITE_OK) {
      return rc;
    }
  }
  for (const auto& [key, value] : changes.writes) {
    // The key's bytes are bound as-is: nothing from a key ever becomes SQL text.
    const int keyBytes = static_cast<int>(key.size());
    if (!value) {
      sqlite3_bind_text(erase_.get(), 1, key.data(), keyBytes, SQLITE_STATIC);
      if (const int rc = step(erase_.get()); rc != SQLITE_OK) {
        return rc;
      }
      continue;
    }
    const StoredPrefValue stored = encodePrefValue(*value);
    sqlite3_bind_text(upsert_.get(), 1, key.data(), keyBytes, SQLITE_STATIC);
    sqlite3_bind_int64(upsert_.get(), 2, stored.type);
    sqlite3_bind_int64(upsert_.get(), 3, stored.value);
    if (const int rc = step(upsert_.get()); rc != SQLITE_OK) {
      return rc;
    }
    // After the row, whose write drops its old checksum (the file's triggers).
    sqlite3_bind_text(upsertSum_.get(), 1, key.data(), keyBytes, SQLITE_STATIC);
    sqlite3_bind_int64(upsertSum_.get(), 2, prefRowSum(key, stored.type, stored.value));
    if (const int rc = step(upsertSum_.get()); rc != SQLITE_OK) {
      return rc;
    }
  }
  return SQLITE_OK;
}

std::string PrefDbWriter::commit(const PrefChanges& changes, std::chrono::milliseconds lockWait,
                                 std::optional<std::uint64_t> appliedFrame) {
  sqlite3_busy_timeout(db(), static_cast<int>(lockWait.count()));
  int rc = step(begin_.get());
  if (rc != SQLITE_OK) {
    return "starting a transaction: " + sqliteError(db(), rc);
  }
  rc = write(changes, appliedFrame);
  if (rc == SQLITE_OK) {
    rc = step(commit_.get());
  }
  if (rc != SQLITE_OK) {
    // Built before the rollback, which would replace the connection's last error.
    std::string error = "writing: " + sqliteError(db(), rc);
    // On some errors, such as a full disk, SQLite may already have rolled back, and a ROLLBACK
    // would then fail.
    if (sqlite3_get_autocommit(db()) == 0) {
      step(rollback_.get());
    }
    return error;
  }
  return {};
}

}  // namespace engine
