/*
 * Picks where the script comes from (none, the given stream or a file) and passes that stream to
 * the parser.
 */
#include "app/sim/script_loading.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace app {

std::vector<ScriptCommand> loadScript(const SimOptions& options, std::istream& in) {
  if (!options.scriptPath) return {};
  if (*options.scriptPath == "-") return parseScript(in);
  std::error_code ignored;
  // Opening a folder for reading can succeed on POSIX systems, so the stream check below would not
  // catch it. A lookup that fails counts as "not a folder" and leaves the verdict to the open.
  if (std::filesystem::is_directory(*options.scriptPath, ignored)) {
    throw UsageError("the script \"" + *options.scriptPath + "\" is a folder, not a file");
  }
  std::ifstream file(*options.scriptPath);
  if (!file) throw UsageError("cannot read the script \"" + *options.scriptPath + "\"");
  return parseScript(file);
}

}  // namespace app
