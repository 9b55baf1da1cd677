#include "app/sim/sim_command.h"

#include <fstream>
#include <memory>

#include "app/sim/simulation.h"
#include "app/store_opening.h"
#include "engine/prefs/memory_pref_store.h"

namespace app {

int runSimCommand(ArgReader& args, std::istream& in, std::ostream& out, std::ostream& err) {
  const SimOptions options = parseSimOptions(args);

  std::vector<ScriptCommand> script;
  try {
    if (options.scriptPath && *options.scriptPath == "-") {
      script = parseScript(in);
    } else if (options.scriptPath) {
      std::ifstream file(*options.scriptPath);
      if (!file) throw UsageError("cannot read the script \"" + *options.scriptPath + "\"");
      script = parseScript(file);
    }
  } catch (const ScriptError& e) {
    err << "germflick: " << e.what() << "\n";
    return 2;
  }

  std::unique_ptr<engine::PrefStore> store;
  std::string notice;
  if (options.fresh) {
    store = std::make_unique<engine::MemoryPrefStore>();
  } else {
    OpenedStore opened = openStore(options.prefsPath, err);
    store = std::move(opened.store);
    notice = opened.notice;
  }
  Simulation simulation(options, *store, out);
  if (!notice.empty()) simulation.world().log(notice);
  return simulation.run(script, err);
}

}  // namespace app
