/*
 * Plays scripted attempts at map 1, level 1 on a headless platform and checks when the store's
 * backup is refreshed. The store notes the next level's open flag at every refresh, so one list
 * shows both how many refreshes came and whether progress was already written. A run that reaches
 * an outcome must leave one entry holding 1, a run without one must leave none.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/sim/game_run.h"
#include "app/sim/script.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/prefs/map_pref_store.h"
#include "engine/prefs/pref_map.h"
#include "game/state/pref_keys.h"

namespace app {
namespace {

/// A store that notes what it held each time its backup was asked to be brought up to date.
class BackedUpStore final : public engine::MapPrefStore {
 public:
  BackedUpStore() : MapPrefStore(engine::ChangeTracking::Off, {}) {}
  void endFrame() override {}
  void flush() override {}
  // "controlLevel12" is map 1 followed by level 2. Reading it here and not after the run catches a
  // refresh that comes before the flag is written.
  void refreshBackup() override { nextLevelOpenAtEachRefresh.push_back(getInt("controlLevel12")); }

  std::vector<std::int32_t> nextLevelOpenAtEachRefresh;
};

int play(BackedUpStore& store, const std::string& script) {
  engine::HeadlessPlatform platform(engine::HeadlessPlatformDef{});
  SimOptions options;
  options.scene = "Joc";
  options.map = 1;
  options.level = 1;
  options.sets.emplace_back(game::keys::kTutorial, engine::PrefValue{std::int32_t{1}});
  std::istringstream in(script);
  std::ostringstream err;
  GameRun run(options, parseScript(in), true, store, platform, nullptr, err);
  return run.play();
}

TEST(BackupRefresh, ALevelsOutcomeBringsTheBackupUpToDateOnceWithItsProgress) {
  BackedUpStore store;
  ASSERT_EQ(play(store,
                 "wait 0.5\nslider direccionCamara 15\ndrag 0 650\nuntil land 5\nwait 1\ndrag 0 630\n"
                 "until land 5\nwait 1\nslider direccionCamara 0\ndrag 0 500\nuntil outcome 4\nwait 1\n"),
            0);
  // Bus 1-1 won: the next level opens, and the backup is refreshed after that write.
  ASSERT_EQ(store.nextLevelOpenAtEachRefresh.size(), 1u);
  EXPECT_EQ(store.nextLevelOpenAtEachRefresh[0], 1);
}

TEST(BackupRefresh, PlayWithoutAnOutcomeLeavesTheBackupAlone) {
  BackedUpStore store;
  // The same opening as the winning script, stopped after the first landing, so the attempt ends
  // with no outcome.
  ASSERT_EQ(play(store, "wait 0.5\nslider direccionCamara 15\ndrag 0 650\nuntil land 5\nwait 1\n"), 0);
  EXPECT_TRUE(store.nextLevelOpenAtEachRefresh.empty());
}

}  // namespace
}  // namespace app
