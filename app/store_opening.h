#pragma once

#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include "app/sim/session_inputs.h"
#include "app/sim/sim_options.h"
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

/// The store of a run, opened on a thread of its own from construction on, while the caller
/// opens its window (a slow disk then holds up no frame): the store openSessionStore() chooses,
/// with the player's own at `playerStore`. What opening said reaches the stream given to take().
class StoreOpening {
 public:
  StoreOpening(const SimOptions& options, std::filesystem::path playerStore);
  StoreOpening(const StoreOpening&) = delete;
  StoreOpening& operator=(const StoreOpening&) = delete;
  /// Waits for the thread; a store never taken is closed there.
  ~StoreOpening() = default;

  /// Waits for the store and prints what opening said to `err`. Throws what opening threw
  /// (std::runtime_error when the file of --prefs cannot be opened). Once only.
  SessionStore take(std::ostream& err);

 private:
  std::ostringstream said_;  ///< written by the thread until it ends
  std::future<SessionStore> opening_;
};

}  // namespace app
