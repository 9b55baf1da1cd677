#pragma once

#include <filesystem>
#include <memory>

#include "engine/prefs/pref_store.h"

namespace engine {

/// The SQLite store at `path`, as a player's own progress is opened on a desktop: a bad file
/// kept aside and replaced by what still reads of it, its backup or an empty store is told once
/// through `report`. A file that cannot be opened for writing (read-only, or in a read-only
/// folder) but still reads gives an in-memory store that starts from its rows (durable() false),
/// told once too; the file is left as it is.
/// Null, after telling why, when no store can be opened or read.
std::unique_ptr<PrefStore> openSqlitePlayerStore(const std::filesystem::path& path, const PrefReport& report);

}  // namespace engine
