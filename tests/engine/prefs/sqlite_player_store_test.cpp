// A player's store that cannot be opened for writing still gives its progress to the run, in
// memory, and is left as it is; one that cannot be read either gives nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "engine/prefs/sqlite_player_store.h"
#include "engine/prefs/sqlite_pref_file.h"
#include "tests/engine/prefs/prefs_test_support.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

const std::vector<PrefEntry> kProgress = {{"Level", PrefValue{std::int32_t{4}}},
                                          {"TotalEstrellas", PrefValue{std::int32_t{9}}},
                                          {"settingMusicVolume", PrefValue{0.25f}}};

/// Writes kProgress to a store at `path` and closes it cleanly.
void writeProgress(const fs::path& path) {
  auto store = test::openStore(path);
  ASSERT_NE(store, nullptr);
  for (const PrefEntry& entry : kProgress) store->set(entry.key, entry.value);
}

TEST(SqlitePlayerStore, AStoreAnotherProcessHoldsStartsInMemoryFromTheRowsItHolds) {
  test::TempDir dir;
  const fs::path path = dir / "prefs.sqlite";
  writeProgress(path);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;", nullptr, nullptr, nullptr),
            SQLITE_OK);
  const std::string original = test::readBytes(path);

  std::vector<std::string> said;
  auto store = openSqlitePlayerStore(path, [&said](std::string_view line) { said.emplace_back(line); });
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(store->durable());
  EXPECT_EQ(store->entries(), kProgress);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_THAT(said[0], HasSubstr("preference store " + path.string() + " could not be opened: "));
  EXPECT_THAT(said[0], HasSubstr("started from the 3 values it holds, and progress is kept only until this run ends"));

  store->setInt("Level", 5);
  store->flush();
  store.reset();
  EXPECT_EQ(test::readBytes(path), original) << "the file is left as it was";
  sqlite3_close(other);
}

TEST(SqlitePlayerStore, NothingToReadInTheStoresPlaceGivesNoStore) {
  test::TempDir dir;
  const fs::path folder = dir / "prefs.sqlite";
  fs::create_directories(folder);
  std::vector<std::string> said;
  EXPECT_EQ(openSqlitePlayerStore(folder, [&said](std::string_view line) { said.emplace_back(line); }), nullptr);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_THAT(said[0], ::testing::Not(HasSubstr("started from")));
}

// Reading a file as it lies on disk goes through a URI: characters that mean something there
// must stay part of the path.
TEST(SqlitePrefFile, AFileReadAsItLiesOnDiskIsFoundWhateverItsPathHoldsUp) {
  test::TempDir dir;
  for (const std::string name : {"plain.sqlite", "what?mode=rw&immutable=0.sqlite", "a#b%41 c.sqlite", "é.sqlite"}) {
    const fs::path path = dir / name;
    writeProgress(path);
    const PrefFile file = openPrefFile(path, {.writable = false, .requireTable = true, .immutable = true});
    ASSERT_EQ(file.fault, PrefFileFault::None) << name << ": " << file.detail;
    EXPECT_EQ(file.entries, kProgress) << name;
  }
}

}  // namespace
}  // namespace engine
