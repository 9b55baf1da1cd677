// The store a run works on comes from its platform unless the command line names one: the
// player's own file where the platform keeps one, else progress kept in memory for the run,
// said once. A window opens the same store on a thread of its own while the window opens.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/sim/session_inputs.h"
#include "app/store_opening.h"
#include "engine/platform/headless/headless_platform.h"

namespace app {
namespace {

using ::testing::HasSubstr;

// Gives each test an empty folder named after the test itself, so that the store files of one test
// are not seen by another.
class SessionStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("germflick-session-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what a run that was cut short may have left. An old prefs.sqlite would already hold
    // progress and could make a test pass or fail for the wrong reason.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

TEST_F(SessionStoreTest, ThePlatformKeepsThePlayersOwnProgress) {
  const std::filesystem::path file = dir / "prefs.sqlite";
  // Both passes use the same file, but the platform and the session are built anew and destroyed
  // at the end of each pass. What the second pass reads can therefore only have come from the
  // file.
  for (int run = 0; run < 2; ++run) {
    engine::HeadlessPlatform platform(engine::HeadlessPlatformDef{.playerStorePath = file});
    std::ostringstream err;
    SessionStore session = openSessionStore(SimOptions{}, platform, err);
    ASSERT_NE(session.store, nullptr);
    EXPECT_EQ(err.str(), "") << "a sound store opens without a word";
    if (run == 0) {
      session.store->setInt("lvlBus", 1);
      session.store->flush();
    } else {
      EXPECT_EQ(session.store->getInt("lvlBus"), 1) << "the next run finds it";
    }
  }
}

TEST_F(SessionStoreTest, WithoutAStoreOfItsOwnARunKeepsProgressInMemoryAndSaysSo) {
  // No playerStorePath is given, which is how a platform without a store of its own is set up
  // here.
  engine::HeadlessPlatform platform(engine::HeadlessPlatformDef{});
  std::ostringstream err;
  SessionStore session = openSessionStore(SimOptions{}, platform, err);
  ASSERT_NE(session.store, nullptr);
  session.store->setInt("Level", 3);
  EXPECT_EQ(session.store->getInt("Level"), 3);
  EXPECT_THAT(err.str(), HasSubstr("kept only until this run ends"));
  // The same notice goes two ways: as text to the error stream, and in the session for whoever
  // owns the log.
  EXPECT_THAT(session.notice, HasSubstr("kept only until this run ends")) << "the world's log hears it too";
}

TEST_F(SessionStoreTest, FreshAndANamedFileComeBeforeThePlatformsStore) {
  // The platform does offer a file of its own, so the last check shows that neither of the two
  // choices fell through to it.
  engine::HeadlessPlatform platform(engine::HeadlessPlatformDef{.playerStorePath = dir / "own.sqlite"});
  std::ostringstream err;
  SimOptions fresh;
  fresh.fresh = true;
  EXPECT_NE(openSessionStore(fresh, platform, err).store, nullptr);
  SimOptions named;
  named.prefsPath = dir / "named.sqlite";
  // The session is a temporary that lives to the end of this statement, long enough for flush() to
  // run before the file is looked for.
  openSessionStore(named, platform, err).store->flush();
  EXPECT_TRUE(std::filesystem::exists(dir / "named.sqlite"));
  EXPECT_FALSE(std::filesystem::exists(dir / "own.sqlite")) << "the player's own file is not touched";
}

TEST_F(SessionStoreTest, OpenedOnAThreadThePlayersOwnProgressLastsFromRunToRun) {
  const std::filesystem::path file = dir / "prefs.sqlite";
  for (int run = 0; run < 2; ++run) {
    // Here the path is handed over directly, with no platform in between. The store is then
    // fetched with take(), which is also where the error stream comes in.
    StoreOpening opening(SimOptions{}, file);
    std::ostringstream err;
    SessionStore session = opening.take(err);
    ASSERT_NE(session.store, nullptr);
    EXPECT_EQ(err.str(), "");
    if (run == 0) {
      session.store->setInt("lvlBus", 1);
      session.store->flush();
    } else {
      EXPECT_EQ(session.store->getInt("lvlBus"), 1);
    }
  }
}

TEST_F(SessionStoreTest, OpenedOnAThreadABadFileIsSaidWhenTheStoreIsTaken) {
  const std::filesystem::path file = dir / "prefs.sqlite";
  // The temporary stream is closed at the end of this statement, so the whole text is in the file
  // before the opening starts.
  std::ofstream(file) << "not a database, but long enough to look like one's header area at a glance";
  StoreOpening opening(SimOptions{}, file);
  std::ostringstream err;
  SessionStore session = opening.take(err);
  // A file that is no database still yields a store, so callers can use it without a null check.
  ASSERT_NE(session.store, nullptr);
  EXPECT_THAT(err.str(), HasSubstr("germflick: ")) << "the notice reaches the stream given to take()";
  EXPECT_FALSE(session.notice.empty()) << "and the world's log";
  // The printed line is the notice with the program's name in front, so it must contain the notice
  // word for word.
  EXPECT_THAT(err.str(), HasSubstr(session.notice));
}

TEST_F(SessionStoreTest, OpenedOnAThreadTheCommandLinesChoiceComesFirst) {
  SimOptions fresh;
  fresh.fresh = true;
  SimOptions named;
  named.prefsPath = dir / "named.sqlite";
  SimOptions unopenable;
  unopenable.prefsPath = dir;  // a folder is no store
  std::ostringstream err;
  // The StoreOpening is gone when this statement ends; what take() returned does not need it any
  // more, as the inMemory session below shows.
  EXPECT_NE(StoreOpening(fresh, dir / "own.sqlite").take(err).store, nullptr);
  StoreOpening(named, dir / "own.sqlite").take(err).store->flush();
  EXPECT_TRUE(std::filesystem::exists(dir / "named.sqlite"));
  EXPECT_FALSE(std::filesystem::exists(dir / "own.sqlite")) << "the player's own file is not touched";
  const SessionStore inMemory = StoreOpening(unopenable, dir / "own.sqlite").take(err);
  ASSERT_NE(inMemory.store, nullptr) << "a store that cannot be opened still lets the game start";
  EXPECT_THAT(inMemory.notice, HasSubstr("progress is kept only until this run ends"));
  EXPECT_TRUE(std::filesystem::is_directory(dir)) << "the folder is left as it was";
}

TEST_F(SessionStoreTest, AStorePathThatIsNoFileStartsInMemoryAndSaysWhyOnce) {
  // The link's target lies in a folder that does not exist, so opening it can neither find a file
  // nor create one.
  std::filesystem::create_symlink(dir / "missing" / "gone.sqlite", dir / "dangling.sqlite");
  for (const std::filesystem::path& path : {dir, dir / "dangling.sqlite"}) {
    SimOptions options;
    options.prefsPath = path;
    std::ostringstream err;
    // The session is const, but that does not reach through its pointer, so the store can still be
    // written to below.
    const SessionStore session = openSessionStore(options, PlayerStoreOpener{}, err);
    ASSERT_NE(session.store, nullptr) << path;
    session.store->setInt("Level", 3);
    EXPECT_EQ(session.store->getInt("Level"), 3) << "the run keeps its progress in memory";
    EXPECT_THAT(session.notice, HasSubstr("progress is kept only until this run ends"));
    EXPECT_THAT(session.notice, HasSubstr(path.string())) << "and says which store failed";
    const std::string said = err.str();
    // The first and the last place of the prefix are the same only when it does not occur twice.
    EXPECT_EQ(said.find("germflick:"), said.rfind("germflick:")) << "said once: " << said;
  }
}

}  // namespace
}  // namespace app
