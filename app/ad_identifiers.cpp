/*
 * Resolves the advertising identifiers from environment variables and lists them for the help
 * text. One table, kSettings, ties each variable to the field it fills and to the
 * engine::AdSettings field that holds its default. The reader and the help both loop over that
 * table, so they cover the same settings in the same order. The lookup is a parameter, so a caller
 * can supply values without changing the process's environment.
 */
#include "app/ad_identifiers.h"

#include <cstdlib>

#include "app/arg_reader.h"
#include "engine/ads/ad_settings.h"

namespace app {

namespace {

constexpr std::size_t kLongestIdentifier = 200;

struct Setting {
  const char* variable;
  const char* meaning;
  std::string AdIdentifiers::*field;
  std::string engine::AdSettings::*defaultValue;
};

constexpr Setting kSettings[] = {
    {"GERMFLICK_AD_APP_ID", "the app", &AdIdentifiers::appId, &engine::AdSettings::appId},
    {"GERMFLICK_AD_BANNER_UNIT", "the menu's banner", &AdIdentifiers::bannerUnitId, &engine::AdSettings::bannerUnitId},
    {"GERMFLICK_AD_REWARDED_UNIT", "the second life's video", &AdIdentifiers::rewardedUnitId,
     &engine::AdSettings::rewardedUnitId},
};

bool isIdentifier(const std::string& value) {
  if (value.empty() || value.size() > kLongestIdentifier) return false;
  for (const char c : value) {
    // Bytes outside ASCII fail on either kind of char: as signed they are negative, as unsigned
    // they lie above '~'.
    if (c <= ' ' || c > '~') return false;
  }
  return true;
}

}  // namespace

const char* processEnvironment(const char* name) {
  return std::getenv(name);
}

AdIdentifiers readAdIdentifiers(const EnvironmentLookup& lookup) {
  const engine::AdSettings defaults;
  AdIdentifiers identifiers;
  for (const Setting& s : kSettings) {
    const char* value = lookup(s.variable);
    // Unset and empty differ: an unset variable takes the default without a check, while one set
    // to nothing fails isIdentifier() and throws.
    if (value == nullptr) {
      identifiers.*s.field = defaults.*s.defaultValue;
      continue;
    }
    if (!isIdentifier(value)) {
      throw UsageError(std::string(s.variable) + " must be 1 to " + std::to_string(kLongestIdentifier) +
                       " printable characters without spaces");
    }
    identifiers.*s.field = value;
  }
  return identifiers;
}

std::string adIdentifiersHelp(const AdIdentifiers& identifiers) {
  std::string text = "settings (environment variables), with the values in force:\n";
  for (const Setting& s : kSettings) {
    std::string name = s.variable;
    // Pads to a column of 28, and would cut a longer name; GERMFLICK_AD_REWARDED_UNIT has 26
    // characters, which leaves two spaces.
    name.resize(28, ' ');
    text += "  " + name + "advertising identifier of " + s.meaning + ": " + identifiers.*s.field + "\n";
  }
  return text;
}

}  // namespace app
