#pragma once

#include <istream>
#include <ostream>

#include "app/arg_reader.h"

namespace app {

extern const char* const kPlayHelp;

/// Runs `germflick` without a command: the game in a window, with the words of the command
/// line. Returns the exit code.
int runPlayCommand(ArgReader& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace app
