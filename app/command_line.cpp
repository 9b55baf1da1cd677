/*
 * Picks the command from the first words, runs it and turns exceptions into exit codes. One
 * ArgReader is shared by the whole path: what is taken here is gone when a command's own function
 * reads on from it. The global options are tried first, then the windowed game, then the named
 * commands. Each named command looks for a help request before it reads its arguments, so help
 * works even when the rest of the line is wrong.
 */
#include "app/command_line.h"

#include <exception>
#include <filesystem>
#include <optional>

#include "app/ad_identifiers.h"
#include "app/arg_reader.h"
#include "app/play_command.h"
#include "app/prefs_command.h"
#include "app/replay/replay_command.h"
#include "app/shot_command.h"
#include "app/sim/sim_command.h"
#include "app/sim/sim_options.h"
#include "tools/solver/solve_command.h"
#include "app/store_opening.h"
#include "app/tables_command.h"
#include "app/version.h"

namespace app {

namespace {

const char* const kMainHelp =
    "usage: germflick [--help] [--version] [COMMAND ...]\n"
    "\n"
    "Germ Flick: fling a virus through a bus, a plane or a metro car and infect the\n"
    "passengers before the countdown runs out.\n"
    "\n"
    "With no command, plays in a window (germflick --help-play for its options).\n"
    "\n"
    "commands:\n"
    "  shot       render a scene offscreen to a PNG (germflick shot --help)\n"
    "  sim        run the game headless and print its event stream (germflick sim --help)\n"
    "  solve      search winning routes for levels, headless (germflick solve --help)\n"
    "  levels     print the level table, one JSON object a line\n"
    "  seats bus|plane|metro   print a vehicle's seat list, one JSON object a line\n"
    "  prefs      inspect and edit saved progress (germflick prefs --help)\n"
    "  replay FILE  play back a recorded session or route (germflick replay --help)\n"
    "\n"
    "options:\n"
    "  --help     show this help (also after any command)\n"
    "  --version  print the version\n";

// Looks at every word, not just the next one, so "sim --seed --help" shows help too instead of
// taking --help as the seed.
bool wantsHelp(const std::vector<std::string>& words) {
  for (const std::string& w : words) {
    if (w == "--help" || w == "-h") return true;
  }
  return false;
}

int runPrefs(ArgReader& args, std::ostream& out, std::ostream& err) {
  std::optional<std::filesystem::path> path;
  if (auto value = args.acceptOption("--prefs")) {
    // acceptOption() refuses a missing value but lets "--prefs=" through as an empty string, which
    // would otherwise become an empty path.
    if (value->empty()) throw UsageError("--prefs needs a file path");
    path = *value;
  }
  // The command works on the store by reference, so opened has to stay alive until it returns.
  OpenedStore opened = openStore(path, err);
  return runPrefsCommand(args, *opened.store, out, err);
}

}  // namespace

int runCommandLine(const std::vector<std::string>& words, std::istream& in, std::ostream& out, std::ostream& err) {
  try {
    ArgReader args(words);
    if (args.accept("--version")) {
      args.expectDone();
      out << "germflick " << kVersion << "\n";
      return 0;
    }
    // Only peeked at, and only as the first word: after a command, --help belongs to that command.
    // The identifiers are read from the environment here, so an invalid one throws and the exit
    // code is 2.
    if (args.peek() == "--help" || args.peek() == "-h") {
      out << kMainHelp << "\n" << adIdentifiersHelp(readAdIdentifiers());
      return 0;
    }
    if (args.accept("--help-play")) {
      out << kPlayHelp;
      return 0;
    }
    // The option word is left in the reader for the play command to parse. --version, --help and
    // --help-play have to be tested above, or they would end up there as play options. A word with
    // a single dash, such as "-x", goes on and is reported as an unknown command.
    if (args.done() || args.peek().starts_with("--")) return runPlayCommand(args, in, out, err);
    const std::string command = args.take("a command");
    if (command == "prefs") {
      if (wantsHelp(words)) {
        out << kPrefsHelp;
        return 0;
      }
      return runPrefs(args, out, err);
    }
    if (command == "sim") {
      if (wantsHelp(words)) {
        out << kSimHelp;
        return 0;
      }
      return runSimCommand(args, in, out, err);
    }
    if (command == "shot") {
      if (wantsHelp(words)) {
        out << kShotHelp;
        return 0;
      }
      return runShotCommand(args, in, out, err);
    }
    if (command == "solve") {
      if (wantsHelp(words)) {
        out << solver::kSolveHelp;
        return 0;
      }
      return solver::runSolveCommand(args, out, err);
    }
    if (command == "replay") {
      if (wantsHelp(words)) {
        out << kReplayHelp;
        return 0;
      }
      return runReplayCommand(args, out, err);
    }
    if (command == "levels") {
      if (wantsHelp(words)) {
        out << "usage: germflick levels\n\nPrint the level table, one JSON object a line.\n";
        return 0;
      }
      args.expectDone();
      return runLevelsCommand(out);
    }
    if (command == "seats") {
      // Tested before take(), which would otherwise accept "--help" as the name of a vehicle.
      if (wantsHelp(words)) {
        out << "usage: germflick seats bus|plane|metro\n\nPrint a vehicle's seat list, one JSON object a line.\n";
        return 0;
      }
      const std::string vehicle = args.take("a vehicle (bus, plane or metro)");
      // Checked before anything is printed, so a surplus word gives an error and no partial
      // output.
      args.expectDone();
      return runSeatsCommand(vehicle, out);
    }
    throw UsageError("unknown command \"" + command + "\"");
  } catch (const UsageError& e) {
    // UsageError is itself a std::exception, so its handler has to come first; in the other order
    // bad arguments would exit with 1 and lose the hint about --help.
    err << "germflick: " << e.what() << "\n(see germflick --help)\n";
    return 2;
  } catch (const std::exception& e) {
    err << "germflick: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace app
