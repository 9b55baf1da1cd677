#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace app {

/// Runs the `germflick` command line (the words after the program name). Returns the exit
/// code: 0 done, 2 bad arguments, 1 anything else that failed.
int runCommandLine(const std::vector<std::string>& words, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace app
