#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/sim/sim_options.h"
#include "engine/platform/platform.h"
#include "engine/prefs/pref_store.h"

namespace app {

struct SessionStore {
  std::unique_ptr<engine::PrefStore> store;
  std::string notice;  ///< a line for the world's log (a bad store file was replaced), or empty
};

/// The store a run works on: an empty in-memory one with --fresh, else the SQLite file of
/// --prefs, else the player's own that the platform keeps. What opening had to say is printed
/// once to `err`. When the file of --prefs or the player's own cannot be opened (a folder, a
/// dangling link, no permission), the run keeps its progress in memory and says so, and why.
SessionStore openSessionStore(const SimOptions& options, engine::Platform& platform, std::ostream& err);

/// Opens the player's own store, as a platform's openPlayerStore() does.
using PlayerStoreOpener = std::function<std::unique_ptr<engine::PrefStore>(const engine::PrefReport& report)>;

/// As above, with the player's own store opened by `openPlayerStore`: what a run uses that opens
/// its store before its platform exists.
SessionStore openSessionStore(const SimOptions& options, const PlayerStoreOpener& openPlayerStore, std::ostream& err);

}  // namespace app
