#include "app/sim/session_inputs.h"

#include <fstream>

#include "app/store_opening.h"
#include "engine/prefs/memory_pref_store.h"

namespace app {

std::vector<ScriptCommand> loadScript(const SimOptions& options, std::istream& in) {
  if (!options.scriptPath) return {};
  if (*options.scriptPath == "-") return parseScript(in);
  std::ifstream file(*options.scriptPath);
  if (!file) throw UsageError("cannot read the script \"" + *options.scriptPath + "\"");
  return parseScript(file);
}

SessionStore openSessionStore(const SimOptions& options, std::ostream& err) {
  if (options.fresh) return {std::make_unique<engine::MemoryPrefStore>(), {}};
  OpenedStore opened = openStore(options.prefsPath, err);
  return {std::move(opened.store), opened.notice};
}

}  // namespace app
