#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "engine/prefs/pref_store.h"

namespace app {

/// The store the program works on, and what opening it had to say.
struct OpenedStore {
  std::unique_ptr<engine::PrefStore> store;
  std::filesystem::path path;  ///< empty for an in-memory store
  std::string notice;          ///< one line when the file was bad and was replaced; else empty
};

/// Where the player's own store lives on this desktop: prefs.sqlite in the user's data folder.
std::filesystem::path playerStorePath();

/// Opens the SQLite store at `path` (or the player's own when none is given). A notice is
/// printed once to `err`. Throws std::runtime_error when no store can be opened.
OpenedStore openStore(const std::optional<std::filesystem::path>& path, std::ostream& err);

}  // namespace app
