/*
 * Carries out one prefs command on a store that the caller has opened. The first word picks the
 * branch; each branch takes its own words, checks that none are left, and only then reads or
 * changes the store. Results go to out and remarks to err, so the output stays fit for a pipe.
 * list and get return 0, while set and reset go through flushed, whose answer decides between 0
 * and 1. A bad line leaves as a UsageError.
 */
#include "app/prefs_command.h"

#include <string>

#include "app/save_watch.h"
#include "engine/core/event.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/pref_value.h"

namespace app {

namespace {

/// Flushes, trying again while another process holds the file's lock; says why when the writes
/// could still not be made durable.
bool flushed(engine::PrefStore& store, std::ostream& err) {
  if (!store.durable()) {
    err << "germflick: nothing was saved: the store cannot be written\n";
    return false;
  }
  // An empty unsavedReason after a flush means the write went through, so the loop ends at the
  // first success. After three failed tries afterFlush gives the answer.
  for (int attempt = 0; attempt < 3; ++attempt) {
    store.flush();
    if (store.unsavedReason().empty()) return true;
  }
  return SaveWatch(store, err).afterFlush();
}

}  // namespace

const char* const kPrefsHelp =
    "usage: germflick prefs [--prefs PATH] COMMAND\n"
    "\n"
    "Inspect and edit saved progress.\n"
    "\n"
    "commands:\n"
    "  list             every stored key, one JSON object a line: {\"key\":…,\"type\":…,\"value\":…}\n"
    "  get KEY          the value under KEY (0 when it was never written, as the game reads it)\n"
    "  set KEY VALUE    write VALUE, given as int:5 or float:1.5\n"
    "  reset            forget every key (a fresh start)\n"
    "\n"
    "options:\n"
    "  --prefs PATH     the store file (default: $XDG_DATA_HOME/germflick/prefs.sqlite,\n"
    "                   else ~/.local/share/germflick/prefs.sqlite)\n";

int runPrefsCommand(ArgReader& args, engine::PrefStore& store, std::ostream& out, std::ostream& err) {
  const std::string command = args.take("a prefs command (list, get, set or reset)");
  if (command == "list") {
    args.expectDone();
    for (const engine::PrefEntry& entry : store.entries()) {
      out << "{\"key\":" << engine::jsonQuote(entry.key) << ",\"type\":\""
          << engine::prefTypeName(engine::prefTypeOf(entry.value))
          << "\",\"value\":" << engine::formatPrefValue(entry.value) << "}\n";
    }
    return 0;
  }
  if (command == "get") {
    const std::string key = args.take("the KEY to read");
    args.expectDone();
    // A key that was never written still prints 0 and returns 0; only the line on err tells it
    // from a stored zero.
    if (const auto value = store.get(key)) {
      out << engine::formatPrefValue(*value) << "\n";
    } else {
      out << "0\n";
      err << "germflick: \"" << key << "\" is not set; the game reads it as 0\n";
    }
    return 0;
  }
  if (command == "set") {
    const std::string key = args.take("the KEY to write");
    const std::string text = args.take("the VALUE to write (int:N or float:X)");
    args.expectDone();
    // Parsed before the store is touched, so a bad value leaves the old one in place.
    const auto value = engine::parsePrefValue(text);
    if (!value) {
      throw UsageError("bad value \"" + text + "\": write int:N (32-bit) or float:X (a finite number)");
    }
    store.set(key, *value);
    return flushed(store, err) ? 0 : 1;
  }
  if (command == "reset") {
    args.expectDone();
    store.clear();
    return flushed(store, err) ? 0 : 1;
  }
  throw UsageError("unknown prefs command \"" + command + "\" (list, get, set or reset)");
}

}  // namespace app
