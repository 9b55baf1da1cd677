#pragma once
// One run of the program's command line in the test's process, with what it printed.

#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace app::testing {

struct ProgramRun {
  int code = 0;
  std::string out;
  std::string err;
  std::vector<std::string> lines;  ///< of standard output

  /// The event lines whose "ev" is `name`.
  std::vector<std::string> events(const std::string& name) const {
    std::vector<std::string> found;
    for (const std::string& l : lines) {
      if (l.find("\"ev\":\"" + name + "\"") != std::string::npos) found.push_back(l);
    }
    return found;
  }
};

/// Runs `words` as the command line; a non-empty `script` is read from standard input.
inline ProgramRun runProgram(std::vector<std::string> words, const std::string& script = "") {
  if (!script.empty()) {
    words.push_back("--script");
    words.push_back("-");
  }
  std::istringstream in(script);
  std::ostringstream out;
  std::ostringstream err;
  ProgramRun run;
  run.code = runCommandLine(words, in, out, err);
  run.out = out.str();
  run.err = err.str();
  std::istringstream split(run.out);
  for (std::string line; std::getline(split, line);) run.lines.push_back(line);
  return run;
}

}  // namespace app::testing
