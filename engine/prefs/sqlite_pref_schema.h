#pragma once
// The tables of a preference database file, as this build writes them. Older builds read and write
// prefs and applied_frame only; the triggers keep their writes from leaving a stale checksum.

#include <array>
#include <string_view>

namespace engine {

inline constexpr std::string_view kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value INTEGER NOT NULL) "
    "WITHOUT ROWID";

/// One row: the last logged frame the file holds. Absent from files written before there was a log.
inline constexpr std::string_view kCreateFrameTable =
    "CREATE TABLE IF NOT EXISTS applied_frame(id INTEGER PRIMARY KEY CHECK(id = 0), number INTEGER NOT NULL)";

/// A checksum per row of prefs (see prefRowSum()). Absent from files of builds that kept none.
inline constexpr std::string_view kCreateSumTable =
    "CREATE TABLE IF NOT EXISTS prefs_sum(key TEXT PRIMARY KEY NOT NULL, sum INTEGER NOT NULL) WITHOUT ROWID";
/// The text SQLite keeps in the schema for the table kCreateSumTable makes.
inline constexpr std::string_view kSumTableSchema =
    "CREATE TABLE prefs_sum(key TEXT PRIMARY KEY NOT NULL, sum INTEGER NOT NULL) WITHOUT ROWID";

/// Any write to a row drops its checksum, so a build that writes rows without checksums leaves them
/// unchecked instead of wrong; this build writes the checksum after the row.
inline constexpr std::array<std::string_view, 3> kCreateSumTriggers{
    "CREATE TRIGGER IF NOT EXISTS prefs_sum_on_insert AFTER INSERT ON prefs BEGIN "
    "DELETE FROM prefs_sum WHERE key = NEW.key; END",
    "CREATE TRIGGER IF NOT EXISTS prefs_sum_on_update AFTER UPDATE ON prefs BEGIN "
    "DELETE FROM prefs_sum WHERE key = OLD.key OR key = NEW.key; END",
    "CREATE TRIGGER IF NOT EXISTS prefs_sum_on_delete AFTER DELETE ON prefs BEGIN "
    "DELETE FROM prefs_sum WHERE key = OLD.key; END",
};

}  // namespace engine
