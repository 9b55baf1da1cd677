/*
 * Turns command line words into a SimOptions and refuses bad ones with a UsageError.
 * parseSimOptions() calls acceptSimOption() until the words run out, and only then
 * checkSimOptions(), because options may come in any order and a conflict shows only once all are
 * read. parseNumber() judges the text of a number and numberIn() its range. Giving an option twice
 * overwrites the first value, except for --set, which collects them.
 */
#include "app/sim/sim_options.h"

#include <charconv>
#include <cmath>
#include <iomanip>
#include <optional>
#include <sstream>
#include <type_traits>

#include "engine/core/number_text.h"

namespace app {

// The defaults named here are only text. The real ones are the initial values in SimOptions, so
// the two have to change together.
const char* const kSimHelp =
    "usage: germflick sim [OPTIONS]\n"
    "\n"
    "Run the game headless and print its event stream, one JSON object a line, ending with a\n"
    "summary of the screen.\n"
    "\n"
    "options:\n"
    "  --scene Menu|Joc       the scene to start in (default Menu)\n"
    "  --script FILE          drive the game with a script (- reads standard input)\n"
    "  --seed N               the random seed (default 1)\n"
    "  --fps F                frames per second of the fixed frame step (default 60)\n"
    "  --seconds T            stop after T seconds (default: when the script ends)\n"
    "  --size WxH             the virtual screen (default 1080x1920)\n"
    "  --safe-area T,B,L,R    pretend a notched phone: pixels covered at the top, bottom, left\n"
    "                         and right (default none)\n"
    "  --prefs PATH           the store file (default: the player's own)\n"
    "  --fresh                an empty in-memory store\n"
    "  --all-keys             report every store write, not only saved progress\n"
    "  --map M --level N      write \"Mapa\" and \"Level\" before the first scene loads\n"
    "  --set KEY=VALUE        write any key first (VALUE as int:5 or float:1.5); repeatable\n"
    "  --ad-fill always|never|random   how the advertising stand-in answers requests\n"
    "  --ad-delay SECONDS     how long an ad takes to load\n"
    "\n"
    "script commands: drag DX DY [SECONDS], touch PHASE X Y, tap NAME, slider NAME VALUE,\n"
    "wait SECONDS, until EVENT[|EVENT...] [TIMEOUT]. Exit codes: 0 done, 2 bad arguments or script line,\n"
    "3 an until that timed out.\n"
    "\n"
    "frame-exact commands (a recording's, see germflick replay --help):\n"
    "  finger down|move|up|cancel ID X Y   queue a finger event at screen pixels (y upward) for\n"
    "                                      the next frame; runs no frame\n"
    "  frames US [US ...]                  one frame per number, each of US microseconds of real\n"
    "                                      time, seeing only the queued fingers\n"
    "  screen WxH, safe-area T,B,L,R       the screen from the next frame on\n";

namespace {

// Takes the text as a whole or refuses it. The type decides the reader: parseDecimal() for
// floating point, from_chars for integers.
template <class T>
T parseNumber(const std::string& text, const char* option) {
  // Never returns; the return type T is there so that it can stand as one branch of the
  // conditional expressions below.
  const auto refuse = [&]() -> T { throw UsageError(std::string(option) + " needs a number, not \"" + text + "\""); };
  if constexpr (std::is_floating_point_v<T>) {
    const std::optional<double> value = engine::parseDecimal(text);
    return value ? static_cast<T>(*value) : refuse();
  } else {
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The end check refuses trailing text such as "12abc". A number too large for T gives an error
    // code instead of wrapping, and an unsigned T, as for --seed, refuses a minus sign.
    return ec == std::errc{} && ptr == end ? value : refuse();
  }
}

}  // namespace

/// A number within [least, most]; anything else (NaN, an infinity) is refused with the range.
template <class T>
T numberIn(const std::string& text, const char* option, T least, T most) {
  const T value = parseNumber<T>(text, option);
  // Written as a negated "inside" test because NaN fails every comparison and so ends up refused
  // as well.
  if (!(value >= least && value <= most)) {
    std::ostringstream message;
    message << std::setprecision(10) << option << " must be from " << least << " to " << most << ", not " << text;
    throw UsageError(message.str());
  }
  return value;
}

// Wider than any run needs, narrow enough that frame counts cannot overflow.
constexpr double kLongestSeconds = 86400;  ///< --seconds, --ad-delay: a day
// Together with the longest run this allows 86400 * 1000 = 86,400,000 frames, which fits an int
// many times over.
constexpr double kMostFramesPerSecond = 1000;
constexpr int kLargestScreenSide = 16384;

// Zero is allowed: with --seconds 0 the script runner stops before its first frame.
double parseSeconds(const std::string& text, const char* option) {
  return numberIn<double>(text, option, 0, kLongestSeconds);
}

engine::Vec2 parseSize(const std::string& text) {
  // Splits at the first x. A second one stays in the height, so "10x20x30" is refused there, and
  // an empty side is refused as not a number.
  const auto x = text.find('x');
  if (x == std::string::npos) throw UsageError("--size needs WxH, such as 1080x1920");
  const auto w = numberIn<int>(text.substr(0, x), "--size", 1, kLargestScreenSide);
  const auto h = numberIn<int>(text.substr(x + 1), "--size", 1, kLargestScreenSide);
  // Whole numbers up to the largest side are exact in a float, so the conversion loses nothing.
  return {static_cast<float>(w), static_cast<float>(h)};
}

engine::EdgeInsetsPx parseSafeArea(const std::string& text) {
  float sides[4] = {};
  std::size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    const std::size_t comma = text.find(',', start);
    // The first three sides must be followed by a comma and the fourth must not. "1,2,3" fails at
    // the third side and "1,2,3,4,5" at the fourth.
    if ((i < 3) == (comma == std::string::npos)) throw UsageError("--safe-area needs TOP,BOTTOM,LEFT,RIGHT in pixels");
    // For the last side comma is npos, so the length is larger than what remains and substr()
    // stops at the end of the text.
    const auto value = parseNumber<double>(text.substr(start, comma - start), "--safe-area");
    // The negated test also refuses NaN, which "value < 0" would let through.
    if (!(value >= 0) || value > 100000) throw UsageError("--safe-area needs sides from 0 to 100000 pixels");
    sides[i] = static_cast<float>(value);
    start = comma + 1;
  }
  return {.top = sides[0], .bottom = sides[1], .left = sides[2], .right = sides[3]};
}

// Tries the option names one after the other and changes a field only once its value has been
// accepted. A variable declared in one condition is still in scope in the branches after it, so a
// new option needs a variable name of its own.
bool acceptSimOption(ArgReader& args, SimOptions& o) {
  if (auto v = args.acceptOption("--scene")) {
    o.scene = *v;
  } else if (auto v2 = args.acceptOption("--script")) {
    o.scriptPath = *v2;
  } else if (auto v3 = args.acceptOption("--seed")) {
    o.seed = parseNumber<std::uint64_t>(*v3, "--seed");
  } else if (auto v4 = args.acceptOption("--fps")) {
    o.fps = numberIn<double>(*v4, "--fps", 1, kMostFramesPerSecond);
  } else if (auto v5 = args.acceptOption("--seconds")) {
    o.seconds = parseSeconds(*v5, "--seconds");
  } else if (auto v6 = args.acceptOption("--size")) {
    o.screenSizePx = parseSize(*v6);
  } else if (auto v13 = args.acceptOption("--safe-area")) {
    o.safeAreaPx = parseSafeArea(*v13);
  } else if (auto v7 = args.acceptOption("--prefs")) {
    // An empty path would still count as given, since prefsPath would hold a value.
    if (v7->empty()) throw UsageError("--prefs needs a file path");
    o.prefsPath = *v7;
  } else if (args.accept("--fresh")) {
    o.fresh = true;
  } else if (args.accept("--all-keys")) {
    o.allKeys = true;
  } else if (auto v8 = args.acceptOption("--map")) {
    o.map = numberIn<std::int32_t>(*v8, "--map", 0, 3);
  } else if (auto v9 = args.acceptOption("--level")) {
    o.level = numberIn<std::int32_t>(*v9, "--level", 1, 12);
  } else if (auto v10 = args.acceptOption("--set")) {
    // Splits at the first equals sign: "Level=int:3" gives the key "Level" and the value text
    // "int:3". An equals sign in first place would mean an empty key.
    const auto eq = v10->find('=');
    if (eq == std::string::npos || eq == 0) throw UsageError("--set needs KEY=VALUE, such as Level=int:3");
    const auto value = engine::parsePrefValue(v10->substr(eq + 1));
    if (!value) throw UsageError("--set " + *v10 + ": the value must be int:N or float:X");
    // Repeated keys are not merged; the pairs stay in the order they were given.
    o.sets.emplace_back(v10->substr(0, eq), *value);
  } else if (auto v11 = args.acceptOption("--ad-fill")) {
    if (*v11 == "always") {
      o.adFill = engine::AdFill::Always;
    } else if (*v11 == "never") {
      o.adFill = engine::AdFill::Never;
    } else if (*v11 == "random") {
      o.adFill = engine::AdFill::Random;
    } else {
      throw UsageError("--ad-fill is always, never or random, not \"" + *v11 + "\"");
    }
  } else if (auto v12 = args.acceptOption("--ad-delay")) {
    o.adDelaySeconds = parseSeconds(*v12, "--ad-delay");
  } else {
    return false;
  }
  return true;
}

void checkSimOptions(const SimOptions& o) {
  if (o.fresh && o.prefsPath) throw UsageError("--fresh and --prefs cannot go together");
  const engine::EdgeInsetsPx& s = o.safeAreaPx;
  // Opposite sides share one length, so they are added. On a height of 1920, 1000 at the top and
  // 920 at the bottom are refused, while 919 leaves one pixel.
  if (s.top + s.bottom >= o.screenSizePx.y || s.left + s.right >= o.screenSizePx.x) {
    throw UsageError("--safe-area leaves nothing of the screen");
  }
  // Passes when both are given or neither is.
  if (o.map.has_value() != o.level.has_value()) throw UsageError("--map and --level go together");
}

// parseSimOptions() does not call this, so its caller has to; until then the default identifiers
// stand. The lookup is a parameter, so the values need not come from the process environment.
void readSimSettings(SimOptions& o, const EnvironmentLookup& lookup) {
  o.adIdentifiers = readAdIdentifiers(lookup);
}

SimOptions parseSimOptions(ArgReader& args) {
  SimOptions o;
  while (!args.done()) {
    if (!acceptSimOption(args, o)) throw UsageError("unknown sim option \"" + std::string(args.peek()) + "\"");
  }
  checkSimOptions(o);
  return o;
}

}  // namespace app
