#pragma once
// Damage done to a store file's bytes as a disk or a crash would, for the recovery tests.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/engine/prefs/prefs_test_support.h"

namespace engine::test {

/// The database's page size, read from its header.
inline std::size_t pageSizeOf(std::string_view bytes) {
  const auto size =
      static_cast<std::size_t>((static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]));
  return size == 1 ? 65536 : size;
}

/// The numbers of the leaf pages of `table` in the (sound) database at `path`, in key order.
inline std::vector<std::int64_t> leafPages(const std::filesystem::path& path, const char* table) {
  std::vector<std::int64_t> pages;
  sqlite3* db = nullptr;
  sqlite3_stmt* query = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "SELECT pageno FROM dbstat WHERE name = ?1 AND pagetype = 'leaf' ORDER BY path", -1,
                         &query, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(query, 1, table, -1, SQLITE_STATIC);
    while (sqlite3_step(query) == SQLITE_ROW) {
      pages.push_back(sqlite3_column_int64(query, 0));
    }
  }
  EXPECT_NE(query, nullptr) << sqlite3_errmsg(db);
  sqlite3_finalize(query);
  sqlite3_close(db);
  return pages;
}

/// Fills page `page` (counted from 1) of the file with a pattern no page holds.
inline void overwritePage(const std::filesystem::path& path, std::int64_t page) {
  std::string bytes = readBytes(path);
  const std::size_t size = pageSizeOf(bytes);
  ASSERT_GE(page, 1);
  ASSERT_LE(static_cast<std::size_t>(page) * size, bytes.size());
  std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>((static_cast<std::size_t>(page) - 1) * size), size, '\xa5');
  writeBytes(path, bytes);
}

/// Replaces the one place the file holds `from` with `to` (of the same length).
inline void replaceBytes(const std::filesystem::path& path, std::string_view from, std::string_view to) {
  ASSERT_EQ(from.size(), to.size());
  std::string bytes = readBytes(path);
  const std::size_t at = bytes.find(from);
  ASSERT_NE(at, std::string::npos) << "the file does not hold the bytes to damage";
  ASSERT_EQ(bytes.find(from, at + 1), std::string::npos) << "the file holds the bytes to damage twice";
  bytes.replace(at, from.size(), to);
  writeBytes(path, bytes);
}

/// The bytes SQLite writes for the prefs row `key` holding the int `value` (0-127 but 0 and 1): a
/// record header of four bytes (its length, the key's text type, the type column's 0, a one-byte int),
/// then the key and the value.
inline std::string storedIntRow(std::string_view key, std::uint8_t value) {
  std::string row;
  row += static_cast<char>(4);
  row += static_cast<char>(key.size() * 2 + 13);
  row += static_cast<char>(8);
  row += static_cast<char>(1);
  row += key;
  row += static_cast<char>(value);
  return row;
}

}  // namespace engine::test
