#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/sqlite_pref_store.h"
#include "tests/support/temp_dir.h"

namespace engine {

/// Readable failure output for entries: key bytes escaped, then the typed value.
inline void PrintTo(const PrefEntry& entry, std::ostream* out) {
  *out << '"';
  for (const char c : entry.key) {
    if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
      *out << c;
    } else {
      *out << "\\x"
           << "0123456789abcdef"[(static_cast<unsigned char>(c) >> 4) & 0xf]
           << "0123456789abcdef"[static_cast<unsigned char>(c) & 0xf];
    }
  }
  *out << "\" = " << prefTypeName(prefTypeOf(entry.value)) << ':' << formatPrefValue(entry.value);
}

}  // namespace engine

namespace engine::test {

/// A store's rows by key, for comparing whole stores.
using Values = std::map<std::string, PrefValue, std::less<>>;

inline Values valuesOf(const std::vector<PrefEntry>& entries) {
  Values values;
  for (const PrefEntry& entry : entries) {
    values.emplace(entry.key, entry.value);
  }
  return values;
}

using engine::testing::TempDir;


/// The whole file, or an empty string when it cannot be read.
inline std::string readBytes(const std::filesystem::path& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  std::string bytes(error ? 0 : static_cast<std::size_t>(size), '\0');
  std::ifstream in(path, std::ios::binary);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

inline void writeBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::filesystem::path withSuffix(const std::filesystem::path& path, std::string_view suffix) {
  std::filesystem::path result = path;
  result += suffix;
  return result;
}

inline std::filesystem::path withWal(const std::filesystem::path& path) {
  return withSuffix(path, "-wal");
}

/// Keys that a careless store would mix up: case, spaces, SQL text, quotes, NUL and non-UTF-8 bytes.
inline std::vector<std::string> awkwardKeys() {
  using namespace std::string_literals;
  return {""s,
          "key"s,
          "Key"s,
          "KEY"s,
          "key "s,
          " key"s,
          "'; DROP TABLE prefs; --"s,
          "key' OR '1'='1"s,
          "\"quoted\""s,
          "a\0b"s,
          "a"s,
          "%"s,
          "_"s,
          "\xff\xfe"s,
          "caf\xc3\xa9"s,
          std::string(5000, 'x')};
}

/// The value column of `key` in the database file at `path` as another program reads it; nullopt when
/// the row is missing or the file cannot be read.
inline std::optional<std::int64_t> storedValue(const std::filesystem::path& path, const std::string& key) {
  sqlite3* db = nullptr;
  std::optional<std::int64_t> value;
  sqlite3_stmt* query = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &query, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(query, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (sqlite3_step(query) == SQLITE_ROW) {
      value = sqlite3_column_int64(query, 0);
    }
  }
  sqlite3_finalize(query);
  sqlite3_close(db);
  return value;
}

/// Opens the SQLite store at `path`, failing the test (and returning null) when that does not work.
inline std::unique_ptr<SqlitePrefStore> openStore(const std::filesystem::path& path, OpenReport& report,
                                                  const SqlitePrefStoreOptions& options = {}) {
  auto store = SqlitePrefStore::open(path, report, options);
  EXPECT_NE(store, nullptr) << report.message;
  return store;
}

inline std::unique_ptr<SqlitePrefStore> openStore(const std::filesystem::path& path) {
  OpenReport report;
  return openStore(path, report);
}

}  // namespace engine::test
