/*
 * Writes the header that lets a run be repeated, and reads whole records back. recordHeader turns
 * the run's options and starting store into words of a simulator command line, each line behind
 * the "# sim: " mark. readRecord checks the first line, gathers the words of the marked lines into
 * one list for acceptSimOption, then rewinds and gives the whole text to parseScript. The two
 * sides must agree: the reader splits on white space, so the writer leaves out keys that would not
 * survive that.
 */
#include "app/replay/record_file.h"

#include <cctype>
#include <cmath>
#include <sstream>

#include "engine/core/number_text.h"
#include "game/state/scene_names.h"

namespace app {

namespace {

const char* const kOptionsMark = "# sim: ";

const char* adFillName(engine::AdFill fill) {
  switch (fill) {
    case engine::AdFill::Always: return "always";
    case engine::AdFill::Never: return "never";
    case engine::AdFill::Random: return "random";
  }
  // Reached only by a value outside the enum.
  return "always";
}

/// Text that reads back as exactly `value` through the options' decimal reading (a double made
/// a float), which the shortest text of the float itself does not promise.
std::string exactText(float value) {
  // Widening a float to a double is exact, so the text names the float's own value and not a
  // shorter decimal that merely rounds to it, as 0.1 does for 0.1f.
  return engine::shortestText(static_cast<double>(value));
}

/// A key that --set can carry: one word, no '=' (which ends the key) and no '#'.
bool writableKey(std::string_view key) {
  if (key.empty()) return false;
  for (const char c : key) {
    // isspace is undefined for a negative char, hence the cast.
    if (c == '=' || c == '#' || std::isspace(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

std::string setOption(std::string_view key, const engine::PrefValue& value) {
  return "--set " + std::string(key) + "=" + std::string(engine::prefTypeName(engine::prefTypeOf(value))) + ":" +
         engine::formatPrefValue(value);
}

}  // namespace

std::string recordHeader(const SimOptions& options, const RecordStart& start) {
  std::ostringstream h;
  h << kRecordFirstLine << "\n";
  h << kOptionsMark << "--scene " << (options.scene.empty() ? std::string(game::scenes::kMenu) : options.scene)
    << " --seed " << options.seed << " --size " << std::lround(start.screenSizePx.x) << "x"
    << std::lround(start.screenSizePx.y);
  const engine::EdgeInsetsPx& s = start.safeAreaPx;
  if (s.top != 0 || s.bottom != 0 || s.left != 0 || s.right != 0) {
    h << " --safe-area " << exactText(s.top) << "," << exactText(s.bottom) << "," << exactText(s.left) << ","
      << exactText(s.right);
  }
  // A rate of 60 is left out, so the reader's default has to stay 60.
  if (options.fps != 60) h << " --fps " << engine::shortestText(options.fps);
  h << " --ad-fill " << adFillName(options.adFill);
  if (options.adDelaySeconds) h << " --ad-delay " << engine::shortestText(*options.adDelaySeconds);
  if (options.allKeys) h << " --all-keys";
  h << " --fresh\n";
  std::size_t leftOut = 0;
  for (const engine::PrefEntry& entry : start.store) {
    if (!writableKey(entry.key)) {
      ++leftOut;
      continue;
    }
    h << kOptionsMark << setOption(entry.key, entry.value) << "\n";
  }
  for (const auto& [key, value] : options.sets) {
    if (writableKey(key)) h << kOptionsMark << setOption(key, value) << "\n";
  }
  // The level is read without a test, so options with a map must hold a level too.
  if (options.map) h << kOptionsMark << "--map " << *options.map << " --level " << *options.level << "\n";
  if (leftOut) h << "# " << leftOut << " stored keys that are not one word are left out\n";
  return h.str();
}

Record readRecord(std::istream& in) {
  std::stringstream text;
  text << in.rdbuf();
  std::string first;
  std::getline(text, first);
  if (!first.empty() && first.back() == '\r') first.pop_back();
  // Empty input leaves first empty and is refused here as well.
  if (first != kRecordFirstLine) {
    const std::string_view family = "# germflick record ";
    if (first.starts_with(family)) {
      // "# germflick record 2" is reported as version 2 and not as a file of some other kind.
      throw RecordError("a record of version " + first.substr(family.size()) + ", but this germflick reads only \"" +
                        std::string(kRecordFirstLine) + "\"");
    }
    throw RecordError("not a germflick record: its first line is not \"" + std::string(kRecordFirstLine) + "\"");
  }

  std::vector<std::string> words;
  for (std::string line; std::getline(text, line);) {
    if (!line.starts_with(kOptionsMark)) continue;
    std::istringstream split(line.substr(std::string_view(kOptionsMark).size()));
    for (std::string w; split >> w;) words.push_back(w);
  }
  Record record;
  try {
    ArgReader args(words);
    while (!args.done()) {
      // Tested ahead of acceptSimOption, so neither option gets as far as being parsed. Matching
      // the start of the word also catches the --script=FILE form.
      if (args.peek().starts_with("--script") || args.peek().starts_with("--prefs")) {
        throw UsageError(std::string(args.peek()) +
                         " has no place in a record: the record is the script, on a store of its own");
      }
      if (!acceptSimOption(args, record.options))
        throw UsageError("unknown option \"" + std::string(args.peek()) + "\"");
    }
    checkSimOptions(record.options);
  } catch (const UsageError& e) {
    throw RecordError(std::string("its \"# sim:\" options: ") + e.what());
  }

  // The loop above ran to the end of the text and left failbit set, and seekg does nothing until
  // that is cleared. The parser is given the header lines too.
  text.clear();
  text.seekg(0);
  record.script = parseScript(text);
  return record;
}

}  // namespace app
