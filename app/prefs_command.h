#pragma once

#include <ostream>

#include "app/arg_reader.h"
#include "engine/prefs/pref_store.h"

namespace app {

/// Help text of `germflick prefs`.
extern const char* const kPrefsHelp;

/// Runs `prefs list|get KEY|set KEY VALUE|reset` on `store` (the words after "prefs" and its
/// options). Returns the exit code; throws UsageError for a bad line.
int runPrefsCommand(ArgReader& args, engine::PrefStore& store, std::ostream& out, std::ostream& err);

}  // namespace app
