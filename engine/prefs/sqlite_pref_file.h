#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/prefs/pref_value.h"
#include "engine/prefs/sqlite_handle.h"

namespace engine {

/// What went wrong with a preference database file.
enum class PrefFileFault {
  None,
  /// The file's content is bad (not a database, truncated, failed its integrity check, wrong table,
  /// rows that hold no value or fail their checksum): moving it aside is the cure.
  Unreadable,
  /// The file could not be reached (locked, permissions, disk error): its content may be fine.
  Failed,
};

/// How openPrefFile() opens and what it demands of the content.
struct PrefFileCheck {
  /// ReadWrite creates a missing file and table and turns on WAL; false opens read-only.
  bool writable = true;
  /// A database without any schema counts as Unreadable instead of new.
  bool requireTable = false;
  /// How long to wait for another connection's lock before giving up with Failed.
  std::chrono::milliseconds lockTimeout{2000};
  /// Reads the file as it lies on disk, even in a folder where SQLite cannot make its lock files
  /// (frames still in a WAL beside it are not read). Only with writable false.
  bool immutable = false;
};

/// An opened and checked preference database with its rows.
struct PrefFile {
  /// Null unless fault is None.
  SqliteDb db;
  std::vector<PrefEntry> entries;
  /// The number of the last logged frame the file holds (see FrameLog); 0 when none.
  std::uint64_t appliedFrame = 0;
  /// The file keeps a checksum per row (files of older builds do not until opened writable).
  bool hasSums = false;
  /// Rows read without a checksum (written by a build that keeps none); a writable opening adds them.
  std::vector<std::string> unsummedKeys;
  PrefFileFault fault = PrefFileFault::None;
  /// Why, when fault is not None.
  std::string detail;
};

/// Opens `path`, runs integrity_check (quick_check on a large file), checks the table shape, decodes
/// every row and checks it against its checksum. A writable opening adds the checksums a file lacks.
PrefFile openPrefFile(const std::filesystem::path& path, const PrefFileCheck& check);

/// Copies the database behind `source` to `target` with the backup API, writing beside it and renaming
/// over it so `target` is never half-written, and only when the copy passes the same checks as an
/// opening: a damaged database never replaces a sound copy. Returns an error text, empty on success.
std::string writeSnapshot(sqlite3* source, const std::filesystem::path& target);

/// Renames `path` to `<path>.corrupt-<UTC time>` (a free name; never overwrites) together with its
/// -wal, -shm and -frames companions. Returns the new name, or an empty path with `error` set.
std::filesystem::path moveAside(const std::filesystem::path& path, std::chrono::system_clock::time_point now,
                                std::error_code& error);

/// The name with `suffix` appended to the file name.
std::filesystem::path withSuffix(const std::filesystem::path& path, std::string_view suffix);

/// `time` in UTC with a strftime format.
std::string formatUtc(std::chrono::system_clock::time_point time, const char* format);

/// How a value is kept in the table's type and value columns: floats as their bit pattern, so every
/// float (negative zero, subnormals, NaN payloads) reads back bit for bit.
struct StoredPrefValue {
  std::int64_t type;
  std::int64_t value;
};
StoredPrefValue encodePrefValue(const PrefValue& value);
/// nullopt when the columns do not describe a valid value.
std::optional<PrefValue> decodePrefValue(std::int64_t type, std::int64_t value);

}  // namespace engine
