#include "engine/prefs/default_prefs_path.h"

#include <gtest/gtest.h>

#include <map>

namespace engine {
namespace {

struct PathCase {
  const char* name;
  std::map<std::string, std::string, std::less<>> env;
  std::filesystem::path expected;
};

TEST(DefaultPrefsPath, PrefersAbsoluteXdgDataHomeThenHome) {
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
    const EnvLookup env = [&testCase](std::string_view name) -> std::optional<std::string> {
      const auto found = testCase.env.find(name);
      return found == testCase.env.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
    EXPECT_EQ(defaultPrefsPath("germflick", env), testCase.expected) << testCase.name;
  }
}

}  // namespace
}  // namespace engine
