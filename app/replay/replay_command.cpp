/*
 * Reads the words of a replay line, loads the record and hands its options and script to one of
 * three players: a window, a picture or a headless run. The words are checked before the file is
 * opened, and the record is read to its end before a player starts, so a bad line or a broken
 * record plays nothing. A bad line leaves as a UsageError, and a file that cannot be opened or
 * read as a record gives 2. Otherwise the player's own exit code is returned.
 */
#include "app/replay/replay_command.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/replay/record_file.h"
#include "app/replay/replay_window.h"
#include "app/shot_command.h"
#include "app/sim/sim_command.h"

namespace app {

const char* const kReplayHelp =
    "usage: germflick replay FILE [--window | --shot OUT.png [--at SECONDS]] [--events]\n"
    "\n"
    "Play back a record: a simulator script whose first line is \"# germflick record 1\" and\n"
    "whose \"# sim:\" lines hold the options of its run. The window records every session to\n"
    "the data folder's replays/ (the last 5 are kept, one file a session, an \"# attempt\"\n"
    "comment where each attempt starts); the solver writes its routes in the same form.\n"
    "A replay always runs on an empty store of its own, given the record's --set keys.\n"
    "\n"
    "  (no option)            headless: print the event stream, as germflick sim --fresh\n"
    "                         --script FILE with the record's options does\n"
    "  --window               play it in a window at the pace it was recorded\n"
    "  --shot OUT.png         write the picture at the end, or at --at\n"
    "  --at SECONDS           the moment of the picture: seconds of the record's own time\n"
    "                         from its start (the comments of its attempts give theirs)\n"
    "  --events               print the event stream with --window or --shot too\n"
    "\n"
    "A file that is not a record, or one with a bad option or line, exits with 2.\n";

int runReplayCommand(ArgReader& args, std::ostream& out, std::ostream& err) {
  const std::string file = args.take("a record file");
  bool window = false;
  bool printEvents = false;
  std::optional<std::filesystem::path> shot;
  std::optional<double> at;
  while (!args.done()) {
    if (args.accept("--window")) {
      window = true;
    } else if (args.accept("--events")) {
      printEvents = true;
    } else if (auto value = args.acceptOption("--shot")) {
      if (value->empty()) throw UsageError("--shot needs a file path");
      shot = *value;
    } else if (auto seconds = args.acceptOption("--at")) {
      at = parseSeconds(*seconds, "--at");
    } else {
      throw UsageError("unknown replay option \"" + std::string(args.peek()) + "\"");
    }
  }
  // Checked after the loop, so the options may come in any order.
  if (window && shot) throw UsageError("--window and --shot cannot go together");
  if (at && !shot) throw UsageError("--at goes with --shot");

  std::ifstream in(file);
  if (!in) {
    err << "germflick: cannot read the record \"" << file << "\"\n";
    return 2;
  }
  Record record;
  try {
    record = readRecord(in);
  } catch (const RecordError& e) {
    err << "germflick: " << file << ": " << e.what() << "\n";
    return 2;
  } catch (const ScriptError& e) {
    err << "germflick: " << file << ": " << e.what() << "\n";
    return 2;
  }
  SimOptions& options = record.options;
  // Set after the record is read, so it holds even for a record without --fresh.
  options.fresh = true;
  options.screenFromOptions = true;
  // --at 12.5 puts 12.5 in seconds, over any value from the record; without --at the record's own
  // stays.
  if (at) options.seconds = *at;
  readSimSettings(options);

  // Only the script is moved out of record; options still refers to the rest, which lives until
  // the return. A null events pointer means no event stream, while the headless run is given out
  // itself, so --events changes nothing there.
  if (window) return playInWindow(options, std::move(record.script), printEvents ? &out : nullptr, err);
  if (shot) return runShot(options, std::move(record.script), *shot, printEvents ? &out : nullptr, err);
  return runHeadless(options, std::move(record.script), out, err);
}

}  // namespace app
