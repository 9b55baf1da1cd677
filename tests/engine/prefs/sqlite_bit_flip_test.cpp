// Seeded random single-bit flips over a real store file: every opening works, and a value that is
// not the one last saved is never handed back without the report saying why. GF_PREFS_BIT_FLIPS sets
// how many seeds run (300 unless set).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/prefs/sqlite_pref_store.h"
#include "tests/engine/prefs/prefs_test_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

using test::Values;
using test::valuesOf;

// An unset variable gives 300. Text that doesn't start with a number makes atoi return 0, and then
// the loop below runs no seed.
int flipCount() {
  const char* text = getenv("GF_PREFS_BIT_FLIPS");
  return text == nullptr ? 300 : atoi(text);
}

/// A game's store after two sessions: 200 keys of progress and settings, about half of them changed
/// in the second session, whose backup holds the first session.
class SqliteBitFlips : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    pristine_ = std::make_unique<test::TempDir>();
    const fs::path path = *pristine_ / "prefs.sqlite";
    const auto fillSession = [](SqlitePrefStore& store, int session) {
      for (int i = 0; i < 200; ++i) {
        // The second session rewrites only even i, so 100 of the 200 keys keep their first value.
        // Key and type depend on i alone, so it overwrites rows and adds none: i = 22 is
        // progress/world1/level2/stars, 155 after session 1 and 156 after session 2.
        if (session == 1 || i % 2 == 0) {
          const std::string key = "progress/world" + std::to_string(i / 20) + "/level" + std::to_string(i % 20);
          if (i % 5 == 0) {
            store.setFloat(key + "/best", static_cast<float>(i * session) * 0.25f);
          } else {
            store.setInt(key + "/stars", i * 7 + session);
          }
        }
      }
    };
    {
      // The inner scope closes the store before its file is copied below.
      auto store = test::openStore(path);
      ASSERT_NE(store, nullptr);
      fillSession(*store, 1);
      backedUp_ = valuesOf(store->entries());
    }
    const fs::path firstSession = *pristine_ / "first-session";
    fs::copy_file(path, firstSession);
    {
      auto store = test::openStore(path);
      ASSERT_NE(store, nullptr);
      fillSession(*store, 2);
      latest_ = valuesOf(store->entries());
    }
    // With no -wal file left, the main file alone holds both sessions, which the test relies on
    // when it reads and damages just that file.
    ASSERT_FALSE(fs::exists(test::withWal(path)));
    // Puts the first session in the backup's place, so a value restored from it can be told from
    // the latest one.
    fs::copy_file(firstSession, SqlitePrefStore::backupPathFor(path), fs::copy_options::overwrite_existing);
  }
  static void TearDownTestSuite() { pristine_.reset(); }

  // Filled once for the suite and only read by the test; each flip damages its own copy in a fresh
  // folder.
  static inline std::unique_ptr<test::TempDir> pristine_;
  static inline Values latest_;
  static inline Values backedUp_;
};

TEST_F(SqliteBitFlips, EveryFlipOpensAndNoChangedValueIsHandedBackSilently) {
  const std::string pristine = test::readBytes(*pristine_ / "prefs.sqlite");
  const std::string backup = test::readBytes(SqlitePrefStore::backupPathFor(*pristine_ / "prefs.sqlite"));
  ASSERT_FALSE(pristine.empty());
  int told = 0;
  for (int seed = 1; seed <= flipCount(); ++seed) {
    // Scrambles the seed so that neighbouring seeds hit distant bytes. The same seed and file give
    // the same flip, so a failure can be repeated from its trace.
    std::uint64_t state = static_cast<std::uint64_t>(seed) * 0x9e3779b97f4a7c15ull;
    state ^= state >> 29;
    state *= 0xbf58476d1ce4e5b9ull;
    state ^= state >> 32;
    const std::size_t offset = static_cast<std::size_t>(state % pristine.size());
    const int bit = static_cast<int>((state >> 40) % 8);
    SCOPED_TRACE("seed " + std::to_string(seed) + ": bit " + std::to_string(bit) + " of byte " +
                 std::to_string(offset));

    test::TempDir dir;
    const fs::path path = dir / "prefs.sqlite";
    std::string damaged = pristine;
    // XOR with a single set bit changes exactly that bit: bit 3 turns 0x41 into 0x49.
    damaged[offset] = static_cast<char>(damaged[offset] ^ (1 << bit));
    test::writeBytes(path, damaged);
    test::writeBytes(SqlitePrefStore::backupPathFor(path), backup);

    OpenReport report;
    auto store = SqlitePrefStore::open(path, report,
                                       {.lockTimeout = milliseconds{50}, .clock = [] { return sys_days{2025y / 1 / 2}; }});
    ASSERT_NE(store, nullptr) << report.message;
    const Values opened = valuesOf(store->entries());
    // When the contents still equal the last save, nothing was lost, and the report may say
    // anything.
    if (opened == latest_) {
      continue;
    }
    ++told;
    EXPECT_NE(report.message, "") << "the store differs from the last saved one and the report says nothing";
    EXPECT_NE(report.outcome, OpenOutcome::Opened);
    for (const auto& [key, value] : opened) {
      const auto last = latest_.find(key);
      const auto older = backedUp_.find(key);
      // Rows may be missing, but one that is present must match either session: 156 or 155 for i =
      // 22, nothing else.
      const bool saved = last != latest_.end() && last->second == value;
      const bool fromBackup = older != backedUp_.end() && older->second == value;
      EXPECT_TRUE(saved || fromBackup) << "\"" << key << "\" holds a value that was never saved";
    }
  }
  RecordProperty("flips_reported", told);
}

}  // namespace
}  // namespace engine
