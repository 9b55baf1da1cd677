#pragma once

#include <sqlite3.h>

#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct SqliteDbCloser {
  void operator()(sqlite3* db) const noexcept { sqlite3_close_v2(db); }
};

struct SqliteStatementFinalizer {
  void operator()(sqlite3_stmt* statement) const noexcept { sqlite3_finalize(statement); }
};

/// An open SQLite connection, closed on destruction.
using SqliteDb = std::unique_ptr<sqlite3, SqliteDbCloser>;
/// A prepared statement, finalized on destruction; must be destroyed before its connection.
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteStatementFinalizer>;

/// Prepares `sql` (a fixed text; never built from data) on `db`; returns the SQLite result code.
inline int prepareStatement(sqlite3* db, std::string_view sql, SqliteStatement& statement, unsigned int flags = 0) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), flags, &raw, nullptr);
  statement.reset(raw);
  return rc;
}

/// SQLite's text for the latest error on `db`, falling back to the text for `rc`.
inline std::string sqliteError(sqlite3* db, int rc) {
  if (db != nullptr && sqlite3_errcode(db) == rc) {
    return sqlite3_errmsg(db);
  }
  return sqlite3_errstr(rc);
}

}  // namespace engine
