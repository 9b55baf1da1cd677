#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/ad_identifiers.h"
#include "app/arg_reader.h"
#include "engine/ads/ad_settings.h"
#include "engine/core/math.h"
#include "engine/prefs/pref_value.h"
#include "engine/ui/rect_px.h"

namespace app {

/// How a headless run is set up (the options of `germflick sim`, also taken by the window and
/// the screenshot tool later).
struct SimOptions {
  std::string scene;                      ///< empty: the game's first scene
  std::optional<std::string> scriptPath;  ///< "-" reads standard input
  std::uint64_t seed = 1;
  double fps = 60;
  std::optional<double> seconds;  ///< stop after this much time
  engine::Vec2 screenSizePx{1080, 1920};
  std::optional<std::filesystem::path> prefsPath;
  bool fresh = false;
  bool allKeys = false;
  std::optional<std::int32_t> map;
  std::optional<std::int32_t> level;
  std::vector<std::pair<std::string, engine::PrefValue>> sets;
  engine::AdFill adFill = engine::AdFill::Always;
  std::optional<double> adDelaySeconds;
  engine::EdgeInsetsPx safeAreaPx;  ///< pretend a notched phone
  bool threads = true;              ///< false where the platform has none (the browser)
  /// The world's screen is --size and --safe-area whatever the platform's (a replay in a window).
  bool screenFromOptions = false;
  AdIdentifiers adIdentifiers = readAdIdentifiers([](const char*) { return nullptr; });  ///< the defaults
};

extern const char* const kSimHelp;

/// Reads the options of `sim` up to the end of the line; throws UsageError.
SimOptions parseSimOptions(ArgReader& args);
/// Takes one option of `sim` into `options` if the next word is one; false otherwise. Throws
/// UsageError for a bad value. For commands that take `sim`'s options and some of their own.
bool acceptSimOption(ArgReader& args, SimOptions& options);
/// Throws UsageError for options that cannot go together.
void checkSimOptions(const SimOptions& options);
/// What a run takes from outside its command line: the advertising identifiers of the
/// environment. Throws UsageError for a bad value.
void readSimSettings(SimOptions& options, const EnvironmentLookup& lookup = processEnvironment);

/// A number of seconds for `option`, not negative; throws UsageError.
double parseSeconds(const std::string& text, const char* option);
/// "WxH" with both positive; throws UsageError.
engine::Vec2 parseSize(const std::string& text);
/// "TOP,BOTTOM,LEFT,RIGHT", each from 0 to 100000 pixels; throws UsageError.
engine::EdgeInsetsPx parseSafeArea(const std::string& text);

}  // namespace app
