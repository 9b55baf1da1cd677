#pragma once

#include <ostream>

#include "app/arg_reader.h"

namespace solver {

extern const char* const kSolveHelp;

/// `germflick solve`: searches routes for levels and prints them, or the difficulty table.
/// Throws app::UsageError for a bad command line.
int runSolveCommand(app::ArgReader& args, std::ostream& out, std::ostream& err);

}  // namespace solver
