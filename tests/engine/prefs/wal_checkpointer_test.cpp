#include "engine/prefs/wal_checkpointer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/prefs/sqlite_pref_store.h"
#include "tests/engine/prefs/prefs_test_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kPageBytes = 4096;

class WalCheckpoints : public ::testing::Test {
 protected:
  std::unique_ptr<SqlitePrefStore> open(const WalCheckpointLimits& limits) {
    OpenReport report;
    return test::openStore(path_, report, {.checkpoints = limits});
  }

  /// One frame: a dozen writes of long keys, committed together.
  static void writeFrame(SqlitePrefStore& store, int frame) {
    for (int i = 0; i < 12; ++i) {
      store.setInt("progress/" + std::to_string(i) + std::string(300, 'k'), frame);
    }
    store.endFrame();
  }

  std::uintmax_t sizeOf(const fs::path& path) const {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    return error ? 0 : size;
  }

  test::TempDir dir_;
  fs::path path_ = dir_ / "prefs.sqlite";
};

TEST_F(WalCheckpoints, ThreadCopiesTheWalBackWithoutTheCommittingThread) {
  auto store = open({.backgroundPages = 8, .inlinePages = 1'000'000});
  ASSERT_NE(store, nullptr);
  const std::uintmax_t before = sizeOf(path_);
  for (int frame = 0; frame < 40; ++frame) {
    writeFrame(*store, frame);
    // One commit a frame: a busy machine's commit thread would otherwise take many frames in one
    // commit, and the WAL might never reach the pages that start a checkpoint.
    store->flush();
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (sizeOf(path_) <= before && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_GT(sizeOf(path_), before) << "no checkpoint reached the database file";
  EXPECT_EQ(store->lastWriteError(), "");
}

TEST_F(WalCheckpoints, WalStaysBoundedUnderWritesEveryFrame) {
  constexpr int kFrames = 3000;
  auto store = open({.backgroundPages = 16, .inlinePages = 64});
  ASSERT_NE(store, nullptr);
  std::uintmax_t largestWal = 0;
  for (int frame = 0; frame < kFrames; ++frame) {
    writeFrame(*store, frame);
    largestWal = std::max(largestWal, sizeOf(test::withWal(path_)));
  }
  // A busy machine's commit thread may fall behind until the frame log is full; the frames then
  // wait in memory (the store's contract) and a flush commits them.
  store->flush();
  EXPECT_EQ(store->lastWriteError(), "");
  // Unbounded, the WAL would grow by about a page a frame; the slack covers slow fsyncs on the
  // checkpoint thread.
  EXPECT_LT(largestWal / kPageBytes, 1024u);

  store.reset();
  store = test::openStore(path_);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->getInt("progress/0" + std::string(300, 'k')), kFrames - 1);
}

}  // namespace
}  // namespace engine
