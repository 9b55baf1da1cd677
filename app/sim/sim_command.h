#pragma once

#include <istream>
#include <ostream>

#include "app/arg_reader.h"

namespace app {

/// Runs `germflick sim` with the words after "sim". Returns the exit code.
int runSimCommand(ArgReader& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace app
