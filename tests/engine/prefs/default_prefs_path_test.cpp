/*
 * Checks how the preferences path and a per-user folder are chosen from environment variables,
 * without reading the real environment. Each table row holds its variables in a map, which
 * lookupIn wraps as the lookup passed to the function under test.
 */
#include "engine/prefs/default_prefs_path.h"

#include <gtest/gtest.h>

#include <map>

namespace engine {
namespace {

// The returned function refers to `vars` and must not outlive it. The transparent std::less<> lets
// find take a string_view without building a string.
EnvLookup lookupIn(const std::map<std::string, std::string, std::less<>>& vars) {
  return [&vars](std::string_view name) -> std::optional<std::string> {
    const auto found = vars.find(name);
    return found == vars.end() ? std::nullopt : std::optional<std::string>(found->second);
  };
}

struct PathCase {
  const char* name;
  std::map<std::string, std::string, std::less<>> env;
  std::filesystem::path expected;
};

TEST(DefaultPrefsPath, PrefersAbsoluteXdgDataHomeThenHome) {
  // An empty expected path means that no folder was usable: neither a relative HOME nor a missing
  // one yields a path.
  const PathCase cases[] = {
      {"xdg absolute", {{"XDG_DATA_HOME", "/data/me"}, {"HOME", "/home/me"}}, "/data/me/germflick/prefs.sqlite"},
      {"xdg relative",
       {{"XDG_DATA_HOME", "data/me"}, {"HOME", "/home/me"}},
       "/home/me/.local/share/germflick/prefs.sqlite"},
      {"xdg empty", {{"XDG_DATA_HOME", ""}, {"HOME", "/home/me"}}, "/home/me/.local/share/germflick/prefs.sqlite"},
      {"home only", {{"HOME", "/home/me"}}, "/home/me/.local/share/germflick/prefs.sqlite"},
      {"nothing", {}, ""},
      {"home relative", {{"HOME", "me"}}, ""},
  };
  for (const PathCase& testCase : cases) {
    EXPECT_EQ(defaultPrefsPath("germflick", lookupIn(testCase.env)), testCase.expected) << testCase.name;
  }
}

TEST(UserFolder, TakesItsOwnVariableNotAnotherKindsThenHome) {
  const PathCase cases[] = {
      {"xdg absolute", {{"XDG_CACHE_HOME", "/cache/me"}, {"HOME", "/home/me"}}, "/cache/me"},
      {"another kind's variable", {{"XDG_DATA_HOME", "/data/me"}, {"HOME", "/home/me"}}, "/home/me/.cache"},
      {"xdg relative", {{"XDG_CACHE_HOME", "cache"}, {"HOME", "/home/me"}}, "/home/me/.cache"},
      {"nothing", {}, ""},
  };
  for (const PathCase& testCase : cases) {
    // The fallback name is joined to HOME only; an absolute XDG_CACHE_HOME is returned without
    // `.cache` added.
    EXPECT_EQ(userFolder("XDG_CACHE_HOME", ".cache", lookupIn(testCase.env)), testCase.expected) << testCase.name;
  }
}

}  // namespace
}  // namespace engine
