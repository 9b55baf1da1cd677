// The writer's thread writes a session's newest text: what is handed over is on disk once
// wait() returns or the writer is gone, and a failure is told once, to be said by the caller.

#include "app/replay/record_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/temp_dir.h"

namespace app {
namespace {

namespace fs = std::filesystem;

class RecordWriterTest : public ::testing::Test {
 protected:
  static std::string slurp(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  engine::testing::TempDir scratch;
  fs::path dir = scratch / "writer";  ///< not made yet: the code under test makes it
};

TEST_F(RecordWriterTest, TheNewestTextHandedOverIsWhatTheFileHolds) {
  const ReplayFolder folder(dir);
  const fs::path file = folder.newFile(std::chrono::system_clock::now());
  {
    RecordWriter writer(folder);
    std::string text;
    for (int attempt = 1; attempt <= 50; ++attempt) {
      text += "# attempt " + std::to_string(attempt) + "\n" + std::string(2000, 'f') + "\n";
      writer.write(file, text);
    }
    writer.wait();
    EXPECT_EQ(slurp(file), text);
    writer.write(file, text + "# quit\n");
  }
  EXPECT_THAT(slurp(file), ::testing::EndsWith("# quit\n")) << "the writer writes what is pending before it goes";
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 1);
}

TEST_F(RecordWriterTest, AFailureIsToldOnce) {
  std::ofstream(dir.string()) << "a file where the folder should be";
  const ReplayFolder folder(dir / "replays");
  RecordWriter writer(folder);
  writer.write(folder.newFile(std::chrono::system_clock::now()), "text");
  writer.wait();
  EXPECT_THAT(writer.takeFailure(), ::testing::HasSubstr("cannot make"));
  EXPECT_EQ(writer.takeFailure(), "");
}

}  // namespace
}  // namespace app
