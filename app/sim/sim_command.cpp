#include "app/sim/sim_command.h"

#include "app/sim/session_inputs.h"
#include "app/sim/simulation.h"

namespace app {

int runSimCommand(ArgReader& args, std::istream& in, std::ostream& out, std::ostream& err) {
  SimOptions options = parseSimOptions(args);
  readSimSettings(options);

  std::vector<ScriptCommand> script;
  try {
    script = loadScript(options, in);
  } catch (const ScriptError& e) {
    err << "germflick: " << e.what() << "\n";
    return 2;
  }

  SessionStore store = openSessionStore(options, err);
  Simulation simulation(options, *store.store, out);
  if (!store.notice.empty()) simulation.world().log(store.notice);
  return simulation.run(script, err);
}

}  // namespace app
