#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Looks up one environment variable; nullopt when it is not set.
using EnvLookup = std::function<std::optional<std::string>(std::string_view name)>;

/// Reads the process environment.
std::optional<std::string> processEnv(std::string_view name);

/// One of the user's folders: `$<variable>` when that is set to an absolute path, else
/// `$HOME/<underHome>`; an empty path when HOME is unset or not absolute either. For example
/// ("XDG_CACHE_HOME", ".cache").
std::filesystem::path userFolder(std::string_view variable, const std::filesystem::path& underHome,
                                 const EnvLookup& env);

/// `$XDG_DATA_HOME/<appName>/prefs.sqlite` when XDG_DATA_HOME is set to an absolute path, else
/// `$HOME/.local/share/<appName>/prefs.sqlite`; an empty path when HOME is unset or not absolute either.
std::filesystem::path defaultPrefsPath(std::string_view appName, const EnvLookup& env);

/// defaultPrefsPath() on the process environment.
std::filesystem::path defaultPrefsPath(std::string_view appName);

}  // namespace engine
