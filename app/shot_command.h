#pragma once

#include <filesystem>
#include <istream>
#include <ostream>
#include <vector>

#include "app/arg_reader.h"
#include "app/sim/script.h"
#include "app/sim/sim_options.h"

namespace app {

extern const char* const kShotHelp;

/// Runs `germflick shot` with the words after "shot": the game offscreen after an optional
/// script, its last frame written as a PNG. Returns the exit code.
int runShotCommand(ArgReader& args, std::istream& in, std::ostream& out, std::ostream& err);

/// Runs `script` offscreen as `options` set it up (the picture's size is --size), printing the
/// event stream to `events` when given, and writes the last frame to `outPath`. Returns the exit
/// code.
int runShot(const SimOptions& options, std::vector<ScriptCommand> script, const std::filesystem::path& outPath,
            std::ostream* events, std::ostream& err);

}  // namespace app
