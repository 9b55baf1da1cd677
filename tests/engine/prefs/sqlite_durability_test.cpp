#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "engine/prefs/sqlite_pref_store.h"
#include "tests/engine/prefs/prefs_test_support.h"

namespace engine {
namespace {

class SqliteDurability : public ::testing::Test {
 protected:
  test::TempDir dir_;
  std::filesystem::path path_ = dir_ / "prefs.sqlite";
};

/// Two frames that set, overwrite and remove keys; what they leave is checked after the kill.
void writeTwoFrames(SqlitePrefStore& store) {
  store.setInt("progress/level", 41);
  store.setFloat("progress/best", 12.75f);
  store.setInt("progress/doomed", 1);
  store.endFrame();
  store.setInt("progress/level", 42);
  store.remove("progress/doomed");
  store.endFrame();
}

/// Opens the store a killed child left and checks that it opened cleanly with what
/// writeTwoFrames() wrote; null when it did not open.
std::unique_ptr<SqlitePrefStore> reopenWithTwoFrames(const std::filesystem::path& path) {
  OpenReport report;
  auto store = test::openStore(path, report);
  if (store == nullptr) return nullptr;
  EXPECT_EQ(report.outcome, OpenOutcome::Opened);
  EXPECT_EQ(report.message, "");
  EXPECT_EQ(store->getInt("progress/level"), 42);
  EXPECT_EQ(store->getFloat("progress/best"), 12.75f);
  EXPECT_FALSE(store->contains("progress/doomed"));
  return store;
}

/// Runs in the forked child: never returns, never runs destructors; reports through `ready`.
[[noreturn]] void writeFramesThenWait(const std::filesystem::path& path, int ready) {
  OpenReport report;
  auto store = SqlitePrefStore::open(path, report);
  char status = 'f';
  if (store) {
    writeTwoFrames(*store);
    status = 'k';
  }
  if (write(ready, &status, 1) != 1) {
    _exit(3);
  }
  for (;;) {
    pause();
  }
}

TEST_F(SqliteDurability, EndedFramesSurviveSigkill) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    writeFramesThenWait(path_, ready[1]);
  }
  close(ready[1]);
  char status = 0;
  const ssize_t got = read(ready[0], &status, 1);
  close(ready[0]);
  kill(child, SIGKILL);
  int waitStatus = 0;
  ASSERT_EQ(waitpid(child, &waitStatus, 0), child);
  ASSERT_EQ(got, 1);
  ASSERT_EQ(status, 'k') << "the child could not open the store";
  ASSERT_TRUE(WIFSIGNALED(waitStatus) && WTERMSIG(waitStatus) == SIGKILL);

  auto store = reopenWithTwoFrames(path_);
  ASSERT_NE(store, nullptr);
}

/// How the child process ends right after its frames have ended.
enum class Ending { KilledFromOutside, MainThreadAborts };

struct EndingCase {
  const char* name;
  Ending ending;
  /// Another connection holds the write lock meanwhile, so no commit can have reached the database.
  bool databaseLocked;
};

/// Runs in the forked child: opens the store, says 'o', waits for the go, ends two frames, says 'k'
/// and ends as told. Never returns, never runs destructors.
[[noreturn]] void endFramesThenDie(const std::filesystem::path& path, Ending ending, int toParent, int fromParent) {
  OpenReport report;
  auto store = SqlitePrefStore::open(path, report);
  char status = store ? 'o' : 'f';
  char go = 0;
  if (write(toParent, &status, 1) != 1 || !store || read(fromParent, &go, 1) != 1) {
    _exit(3);
  }
  writeTwoFrames(*store);
  status = 'k';
  if (write(toParent, &status, 1) != 1) {
    _exit(3);
  }
  if (ending == Ending::MainThreadAborts) {
    abort();
  }
  for (;;) {
    pause();
  }
}

class SqliteDurabilityEndings : public SqliteDurability, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(SqliteDurabilityEndings, EndedFramesSurviveTheProcessDyingBeforeTheirCommit) {
  int toParent[2];
  int toChild[2];
  ASSERT_EQ(pipe(toParent), 0);
  ASSERT_EQ(pipe(toChild), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(toParent[0]);
    close(toChild[1]);
    endFramesThenDie(path_, GetParam().ending, toParent[1], toChild[0]);
  }
  close(toParent[1]);
  close(toChild[0]);
  char opened = 0;
  const bool childOpened = read(toParent[0], &opened, 1) == 1 && opened == 'o';
  sqlite3* locker = nullptr;
  if (childOpened && GetParam().databaseLocked) {
    EXPECT_EQ(sqlite3_open(path_.c_str(), &locker), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(locker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  const char go = 'g';
  char ended = 0;
  const bool childEnded = write(toChild[1], &go, 1) == 1 && read(toParent[0], &ended, 1) == 1 && ended == 'k';
  if (GetParam().ending == Ending::KilledFromOutside) {
    kill(child, SIGKILL);
  }
  int waitStatus = 0;
  ASSERT_EQ(waitpid(child, &waitStatus, 0), child);
  close(toParent[0]);
  close(toChild[1]);
  if (locker != nullptr) {
    sqlite3_exec(locker, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(locker);
  }
  ASSERT_TRUE(childOpened) << "the child could not open the store";
  ASSERT_TRUE(childEnded);
  ASSERT_TRUE(WIFSIGNALED(waitStatus));
  EXPECT_EQ(WTERMSIG(waitStatus), GetParam().ending == Ending::KilledFromOutside ? SIGKILL : SIGABRT);

  auto store = reopenWithTwoFrames(path_);
  ASSERT_NE(store, nullptr);
  // Closing left them in the database: a reader of the file alone sees them.
  store.reset();
  EXPECT_EQ(test::storedValue(path_, "progress/level"), 42);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, SqliteDurabilityEndings,
    ::testing::Values(EndingCase{"Killed", Ending::KilledFromOutside, false},
                      EndingCase{"KilledWhileTheDatabaseIsLocked", Ending::KilledFromOutside, true},
                      EndingCase{"MainThreadAbortsWhileTheDatabaseIsLocked", Ending::MainThreadAborts, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(SqliteDurability, LoggedFramesTheDatabaseHoldsAreNotPlayedAgain) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    OpenReport report;
    auto store = SqlitePrefStore::open(path_, report);
    char status = 'f';
    if (store) {
      store->setInt("progress/level", 1);
      store->flush();
      status = store->lastWriteError().empty() ? 'k' : 'e';
    }
    if (write(ready[1], &status, 1) != 1) {
      _exit(3);
    }
    for (;;) {
      pause();
    }
  }
  close(ready[1]);
  char status = 0;
  const ssize_t got = read(ready[0], &status, 1);
  close(ready[0]);
  // Another program changes the key after the child's frame reached the database, then the child dies
  // with that frame still in its log.
  sqlite3* other = nullptr;
  EXPECT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(other, "UPDATE prefs SET value = 5 WHERE key = 'progress/level'", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(other);
  kill(child, SIGKILL);
  int waitStatus = 0;
  ASSERT_EQ(waitpid(child, &waitStatus, 0), child);
  ASSERT_EQ(got, 1);
  ASSERT_EQ(status, 'k');

  auto store = test::openStore(path_);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->getInt("progress/level"), 5);
}

TEST_F(SqliteDurability, WriteFromAnotherThreadIsSeenAndPersistedByTheMainThreadsFrame) {
  auto store = test::openStore(path_);
  ASSERT_NE(store, nullptr);
  std::thread::id observedOn;
  store->setWriteObserver([&observedOn](std::string_view, PrefValue) { observedOn = std::this_thread::get_id(); });
  std::thread::id writerId;
  std::thread adCallback([&] {
    writerId = std::this_thread::get_id();
    store->setInt("ads/rewarded", 1);
  });
  adCallback.join();
  EXPECT_EQ(observedOn, writerId);
  EXPECT_EQ(store->getInt("ads/rewarded"), 1);
  store->endFrame();
  EXPECT_EQ(store->lastWriteError(), "");

  OpenReport report;
  auto second = test::openStore(path_, report);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->getInt("ads/rewarded"), 1);
}

}  // namespace
}  // namespace engine
