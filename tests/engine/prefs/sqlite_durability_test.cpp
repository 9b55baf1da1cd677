#include <gtest/gtest.h>
#include <signal.h>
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

/// Runs in the forked child: never returns, never runs destructors; reports through `ready`.
[[noreturn]] void writeFramesThenWait(const std::filesystem::path& path, int ready) {
  OpenReport report;
  auto store = SqlitePrefStore::open(path, report);
  char status = 'f';
  if (store) {
    store->setInt("progress/level", 41);
    store->setFloat("progress/best", 12.75f);
    store->setInt("progress/doomed", 1);
    store->endFrame();
    store->setInt("progress/level", 42);
    store->remove("progress/doomed");
    store->endFrame();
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

  OpenReport report;
  auto store = test::openStore(path_, report);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(report.outcome, OpenOutcome::Opened);
  EXPECT_EQ(report.message, "");
  EXPECT_EQ(store->getInt("progress/level"), 42);
  EXPECT_EQ(store->getFloat("progress/best"), 12.75f);
  EXPECT_FALSE(store->contains("progress/doomed"));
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
