#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/pref_value.h"

namespace engine {

/// What could still be read from a damaged preference database.
struct SalvagedPrefs {
  /// The rows that read and check sound (their checksum matches; a file that keeps none: their value is
  /// valid), sorted by key bytes.
  std::vector<PrefEntry> entries;
  /// Keys the file still names (in its rows or its checksums) whose row did not read or check sound,
  /// sorted by key bytes.
  std::vector<std::string> lost;
};

/// Reads every row of the preference database at `path` (and its -wal) that still reads, row by row,
/// tolerating errors: the table's schema text is rewritten as this build knows it, the rows are scanned
/// from both ends, and each key either table names is looked up on its own. Works on a copy beside
/// `path`, removed afterwards; the file itself is never changed. Empty when nothing reads.
SalvagedPrefs salvagePrefFile(const std::filesystem::path& path);

}  // namespace engine
