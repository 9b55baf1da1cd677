/*
 * Builds the preference file's path from environment variables read through a replaceable lookup,
 * passing an empty path up to the caller when no usable folder is found.
 */
#include "engine/prefs/default_prefs_path.h"

#include <cstdlib>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::optional<fs::path> absoluteDir(const EnvLookup& env, std::string_view name) {
  const std::optional<std::string> value = env(name);
  // An empty or relative value counts as unset, so XDG_DATA_HOME=data falls through to HOME.
  if (!value || value->empty() || !fs::path(*value).is_absolute()) {
    return std::nullopt;
  }
  return fs::path(*value);
}

}  // namespace

std::optional<std::string> processEnv(std::string_view name) {
  // The copy supplies the terminating null that getenv needs and a string_view may lack.
  const char* value = std::getenv(std::string(name).c_str());
  return value == nullptr ? std::nullopt : std::optional<std::string>(value);
}

fs::path userFolder(std::string_view variable, const fs::path& underHome, const EnvLookup& env) {
  if (std::optional<fs::path> folder = absoluteDir(env, variable)) {
    return *folder;
  }
  const std::optional<fs::path> home = absoluteDir(env, "HOME");
  return home ? *home / underHome : fs::path();
}

fs::path defaultPrefsPath(std::string_view appName, const EnvLookup& env) {
  const fs::path dataHome = userFolder("XDG_DATA_HOME", fs::path(".local") / "share", env);
  // Appending to an empty dataHome would give a relative path, appName/prefs.sqlite.
  return dataHome.empty() ? fs::path() : dataHome / fs::path(appName) / "prefs.sqlite";
}

fs::path defaultPrefsPath(std::string_view appName) {
  return defaultPrefsPath(appName, processEnv);
}

}  // namespace engine
