// The advertising identifiers as settings: the environment's values where they are set and
// sound, the network stand-in's defaults where not, a clear refusal for anything else, and
// the values in force shown in the help.

#include "app/ad_identifiers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "app/arg_reader.h"
#include "app/sim/game_session.h"
#include "engine/ads/ad_settings.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/prefs/memory_pref_store.h"

namespace app {
namespace {

using ::testing::HasSubstr;

// Stands in for the process environment. The lambda owns the map, so a pointer it returns stays
// valid as long as that lambda lives.
EnvironmentLookup environment(std::map<std::string, std::string> values) {
  return [values = std::move(values)](const char* name) -> const char* {
    const auto found = values.find(name);
    // A variable set to an empty string comes back as "", not nullptr, which keeps "set but empty"
    // apart from "not set".
    return found == values.end() ? nullptr : found->second.c_str();
  };
}

TEST(AdIdentifiersTest, UnsetVariablesKeepTheDefaultsAndSetOnesReplaceThem) {
  const engine::AdSettings defaults;
  const AdIdentifiers none = readAdIdentifiers(environment({}));
  EXPECT_EQ(none.appId, defaults.appId);
  EXPECT_EQ(none.bannerUnitId, defaults.bannerUnitId);
  EXPECT_EQ(none.rewardedUnitId, defaults.rewardedUnitId);

  // Two of the three are set and the banner is left out, which shows that each variable falls back
  // to its default on its own.
  const AdIdentifiers some = readAdIdentifiers(
      environment({{"GERMFLICK_AD_APP_ID", "pub-123~456"}, {"GERMFLICK_AD_REWARDED_UNIT", "pub-123/789"}}));
  EXPECT_EQ(some.appId, "pub-123~456");
  EXPECT_EQ(some.bannerUnitId, defaults.bannerUnitId);
  EXPECT_EQ(some.rewardedUnitId, "pub-123/789");
}

TEST(AdIdentifiersTest, AValueThatIsNoIdentifierIsRefusedByName) {
  // The empty string counts as a set value and must be refused too. The others try a space, a tab,
  // a line break, one character too many and a letter outside ASCII (two bytes in UTF-8).
  for (const std::string& bad : {std::string(), std::string("two words"), std::string("tab\there"),
                                 std::string("new\nline"), std::string(201, 'x'), std::string("caf\xc3\xa9")}) {
    SCOPED_TRACE(bad);
    try {
      readAdIdentifiers(environment({{"GERMFLICK_AD_BANNER_UNIT", bad}}));
      // Reached only when nothing was thrown; without it an accepted value would let the test pass
      // unnoticed.
      ADD_FAILURE() << "accepted";
    } catch (const UsageError& e) {
      EXPECT_THAT(e.what(), HasSubstr("GERMFLICK_AD_BANNER_UNIT"));
    }
  }
  // 200 characters pass and 201 are refused above, so the two together pin the length limit from
  // both sides.
  EXPECT_EQ(readAdIdentifiers(environment({{"GERMFLICK_AD_BANNER_UNIT", std::string(200, 'x')}})).bannerUnitId,
            std::string(200, 'x'));
}

TEST(AdIdentifiersTest, TheHelpNamesEachVariableWithItsValueInForce) {
  const std::string help = adIdentifiersHelp(readAdIdentifiers(environment({{"GERMFLICK_AD_APP_ID", "mine"}})));
  EXPECT_THAT(help, HasSubstr("GERMFLICK_AD_APP_ID"));
  // Matching the colon, the value and the line break together shows that the value in force ends
  // its line.
  EXPECT_THAT(help, HasSubstr(": mine\n"));
  EXPECT_THAT(help, HasSubstr("GERMFLICK_AD_BANNER_UNIT"));
  EXPECT_THAT(help, HasSubstr("GERMFLICK_AD_REWARDED_UNIT"));
}

TEST(AdIdentifiersTest, ARunHandsTheIdentifiersToTheNetwork) {
  SimOptions options;
  // The identifiers travel inside the options, so they are read before the session is built from
  // them. Three different values would show up a swap between fields.
  readSimSettings(options, environment({{"GERMFLICK_AD_APP_ID", "app-1"},
                                        {"GERMFLICK_AD_BANNER_UNIT", "banner-2"},
                                        {"GERMFLICK_AD_REWARDED_UNIT", "video-3"}}));
  // Declared before the session, the store and the platform are destroyed after it.
  engine::MemoryPrefStore store;
  engine::HeadlessPlatform platform(engine::HeadlessPlatformDef{});
  GameSession session(options, store, platform, nullptr);
  EXPECT_EQ(session.ads().settings().appId, "app-1");
  EXPECT_EQ(session.ads().settings().bannerUnitId, "banner-2");
  EXPECT_EQ(session.ads().settings().rewardedUnitId, "video-3");
}

}  // namespace
}  // namespace app
