// The data folder keeps the records of the last few window sessions: a new one is written whole
// (a reader never finds half of it), and the oldest beyond the few are removed, nothing else.

#include "app/replay/replay_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "tests/support/temp_dir.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using std::chrono::system_clock;

class ReplayFolderTest : public ::testing::Test {
 protected:
  std::set<std::string> names() const {
    std::set<std::string> out;
    for (const auto& entry : fs::directory_iterator(dir)) out.insert(entry.path().filename().string());
    return out;
  }

  engine::testing::TempDir scratch;
  fs::path dir = scratch / "replays";  ///< not made yet: the code under test makes it
};

/// 2025-01-31 23:59:58.250 UTC, plus `seconds`.
system_clock::time_point at(int seconds) {
  return system_clock::time_point(std::chrono::milliseconds(1738367998250)) + std::chrono::seconds(seconds);
}

TEST_F(ReplayFolderTest, KeepsTheNewestFewRecordsAndLeavesOtherFilesAlone) {
  const ReplayFolder folder(dir, 3);
  fs::create_directories(dir);
  std::ofstream(dir / "notes.txt") << "the player's";
  std::ofstream(dir / "20250101-000000-000.txt.bak") << "the player's too";
  std::string error;
  for (int session = 0; session < 5; ++session) {
    ASSERT_TRUE(folder.write(folder.newFile(at(session)), "session " + std::to_string(session), error)) << error;
  }
  // The sessions began over midnight: names sort by time across the change of date.
  EXPECT_EQ(names(), (std::set<std::string>{"20250201-000000-250.txt", "20250201-000001-250.txt",
                                            "20250201-000002-250.txt", "notes.txt", "20250101-000000-000.txt.bak"}));
}

TEST_F(ReplayFolderTest, ASessionWrittenAgainKeepsOneFileWithItsLastText) {
  const ReplayFolder folder(dir, 2);
  const fs::path file = folder.newFile(at(0));
  std::string error;
  ASSERT_TRUE(folder.write(file, "first attempt", error)) << error;
  ASSERT_TRUE(folder.write(file, "first attempt\nsecond attempt", error)) << error;
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "first attempt\nsecond attempt");
  EXPECT_EQ(names(), std::set<std::string>{file.filename().string()}) << "no partial file is left behind";
}

TEST_F(ReplayFolderTest, TwoSessionsBegunInTheSameMillisecondGetTwoFiles) {
  const ReplayFolder folder(dir);
  std::string error;
  const fs::path first = folder.newFile(at(0));
  ASSERT_TRUE(folder.write(first, "one", error)) << error;
  const fs::path second = folder.newFile(at(0));
  EXPECT_NE(second, first);
  EXPECT_GT(second.filename(), first.filename()) << "the later one still sorts after";
}

TEST_F(ReplayFolderTest, AFolderThatCannotBeMadeIsAReasonNotAFailure) {
  std::ofstream(dir.string()) << "a file where the folder should be";
  const ReplayFolder folder(dir / "replays");
  std::string error;
  EXPECT_FALSE(folder.write(folder.newFile(at(0)), "text", error));
  EXPECT_THAT(error, ::testing::HasSubstr("cannot make"));
}

TEST(RecordName, IsADateATimeAndTxt) {
  EXPECT_TRUE(isRecordName("20250131-235959-123.txt"));
  for (const char* name : {"20250131-235959-123.txt.writing", "20250131-235959.txt", "2025013a-235959-123.txt",
                           "20250131_235959-123.txt", "notes.txt", ""}) {
    EXPECT_FALSE(isRecordName(name)) << name;
  }
}

}  // namespace
}  // namespace app
