#pragma once

#include <istream>
#include <ostream>

#include "app/arg_reader.h"

namespace app {

extern const char* const kShotHelp;

/// Runs `germflick shot` with the words after "shot": the game offscreen after an optional
/// script, its last frame written as a PNG. Returns the exit code.
int runShotCommand(ArgReader& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace app
