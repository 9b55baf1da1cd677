#pragma once

#include <istream>
#include <ostream>
#include <vector>

#include "app/arg_reader.h"
#include "app/sim/script.h"
#include "app/sim/sim_options.h"

namespace app {

/// Runs `germflick sim` with the words after "sim". Returns the exit code.
int runSimCommand(ArgReader& args, std::istream& in, std::ostream& out, std::ostream& err);

/// Runs `script` headless as `options` set it up, printing the event stream to `out`. Returns
/// the exit code.
int runHeadless(const SimOptions& options, std::vector<ScriptCommand> script, std::ostream& out, std::ostream& err);

}  // namespace app
