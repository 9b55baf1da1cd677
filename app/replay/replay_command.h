#pragma once

#include <istream>
#include <ostream>

#include "app/arg_reader.h"

namespace app {

extern const char* const kReplayHelp;

/// Runs `germflick replay` with the words after "replay": a record played back headless (its
/// event stream printed), in a window or up to a picture. Returns the exit code.
int runReplayCommand(ArgReader& args, std::ostream& out, std::ostream& err);

}  // namespace app
