#pragma once

#include <istream>
#include <vector>

#include "app/sim/script.h"
#include "app/sim/sim_options.h"

namespace app {

/// The script named by --script ("-" reads `in`); empty without one. Throws UsageError when
/// the file cannot be read and ScriptError at its first bad line.
std::vector<ScriptCommand> loadScript(const SimOptions& options, std::istream& in);

}  // namespace app
