#pragma once

#include <ostream>
#include <vector>

#include "app/sim/script.h"
#include "app/sim/sim_options.h"

namespace app {

/// Plays `script` in a window at the pace it was recorded: each frame shows when the recording's
/// time reaches it. The world keeps the options' screen, whatever the window's, and the
/// recording's fingers reach it exactly; the window closes at the end. `events`, when given,
/// gets the event stream. Returns the exit code.
int playInWindow(const SimOptions& options, std::vector<ScriptCommand> script, std::ostream* events, std::ostream& err);

}  // namespace app
