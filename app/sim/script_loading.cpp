#include "app/sim/script_loading.h"

#include <fstream>

namespace app {

std::vector<ScriptCommand> loadScript(const SimOptions& options, std::istream& in) {
  if (!options.scriptPath) return {};
  if (*options.scriptPath == "-") return parseScript(in);
  std::ifstream file(*options.scriptPath);
  if (!file) throw UsageError("cannot read the script \"" + *options.scriptPath + "\"");
  return parseScript(file);
}

}  // namespace app
