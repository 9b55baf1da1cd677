#pragma once
// The advertising identifiers, the game's only settings outside the code: the app, the banner
// unit and the rewarded-video unit. Each comes from its environment variable, else the
// default the network stand-in was set up with.

#include <functional>
#include <string>

namespace app {

struct AdIdentifiers {
  std::string appId;
  std::string bannerUnitId;
  std::string rewardedUnitId;
};

/// The value of an environment variable, or nullptr when it is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;
/// The process's own environment.
const char* processEnvironment(const char* name);

/// Reads the three settings. Throws UsageError for a value that is empty, longer than 200
/// characters or holds anything but printable ASCII without spaces.
AdIdentifiers readAdIdentifiers(const EnvironmentLookup& lookup = processEnvironment);
/// The help text's lines: each variable, what it sets and the value in force.
std::string adIdentifiersHelp(const AdIdentifiers& identifiers);

}  // namespace app
