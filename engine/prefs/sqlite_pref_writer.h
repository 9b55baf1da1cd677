#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/prefs/pref_map.h"
#include "engine/prefs/sqlite_handle.h"

namespace engine {

/// Writes batches of preference changes, each row with its checksum, into an open, checked preference
/// database that openPrefFile() prepared for writing. Not thread-safe: its owner serialises calls.
class PrefDbWriter {
 public:
  /// Takes over `db` and prepares the statements; nullopt with `error` set when that fails.
  static std::optional<PrefDbWriter> create(SqliteDb db, std::string& error);

  /// Writes `changes` in one transaction, waiting up to `lockWait` for another connection's write
  /// lock, and with them `appliedFrame` (the last logged frame they include) when given. Returns an
  /// error text, empty on success; on failure nothing was written.
  std::string commit(const PrefChanges& changes, std::chrono::milliseconds lockWait,
                     std::optional<std::uint64_t> appliedFrame = std::nullopt);

  sqlite3* db() const noexcept { return db_.get(); }

 private:
  explicit PrefDbWriter(SqliteDb db) : db_(std::move(db)) {}

  int step(sqlite3_stmt* statement);
  int write(const PrefChanges& changes, std::optional<std::uint64_t> appliedFrame);

  SqliteDb db_;
  SqliteStatement begin_;
  SqliteStatement commit_;
  SqliteStatement rollback_;
  SqliteStatement upsert_;
  SqliteStatement upsertSum_;
  SqliteStatement erase_;
  SqliteStatement eraseAll_;
  SqliteStatement markApplied_;
};

}  // namespace engine
