#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/sim/sim_options.h"
#include "engine/prefs/pref_store.h"

namespace app {

struct SessionStore {
  std::unique_ptr<engine::PrefStore> store;
  std::string notice;  ///< a line for the world's log (a bad store file was replaced), or empty
};

/// The store a run works on: an empty in-memory one with --fresh, else the SQLite file of
/// --prefs or the player's own. Throws std::runtime_error when no store can be opened.
SessionStore openSessionStore(const SimOptions& options, std::ostream& err);

}  // namespace app
