/*
 * Drives the command line inside the test process: words go in as arguments, and the exit code and
 * both output streams come back to be checked. Each fixture test works in a directory of its own,
 * and its prefs runs name the same store file there, so a value can pass from one run to the next.
 * The refusal to save is tested one step lower, by calling the prefs command directly on a store
 * held in memory.
 */
#include "app/command_line.h"
#include "app/prefs_command.h"
#include "engine/prefs/memory_pref_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace app {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

struct Result {
  int code;
  std::string out;
  std::string err;
};

class CommandLineTest : public ::testing::Test {
 protected:
  std::filesystem::path dir;
  std::filesystem::path store;

  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("germflick-cli-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run with the same seed and test name may have left, since an old
    // store would change what "get" and "list" print.
    std::filesystem::remove_all(dir);
    // A parameterised test's name holds a slash, as in "ExitTwoWithAClearMessage/untyped_value",
    // so the path can be two levels deep; create_directory would fail on the missing parent.
    std::filesystem::create_directories(dir);
    store = dir / "prefs.sqlite";
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  Result run(std::vector<std::string> words) {
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    const int code = runCommandLine(words, in, out, err);
    return Result{code, out.str(), err.str()};
  }
  // Puts the store's path in front of the given words: {"get", "Level"} runs as prefs --prefs
  // <store> get Level.
  Result prefs(std::vector<std::string> rest) {
    std::vector<std::string> words{"prefs", "--prefs", store.string()};
    words.insert(words.end(), rest.begin(), rest.end());
    return run(words);
  }
};

TEST_F(CommandLineTest, HelpAndVersion) {
  const Result help = run({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_THAT(help.out, StartsWith("usage: germflick"));

  const Result prefsHelp = run({"prefs", "--help"});
  EXPECT_EQ(prefsHelp.code, 0);
  EXPECT_THAT(prefsHelp.out, HasSubstr("set KEY VALUE"));

  const Result version = run({"--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_THAT(version.out, StartsWith("germflick "));
}

TEST_F(CommandLineTest, ValuesSurviveFromOneRunToTheNext) {
  ASSERT_EQ(prefs({"set", "Level", "int:3"}).code, 0);
  ASSERT_EQ(prefs({"set", "checkPoint1", "float:-456.13"}).code, 0);
  EXPECT_EQ(prefs({"get", "Level"}).out, "3\n");
  // -456.13 has no exact float form, so this also checks that the value prints as it was typed and
  // not with the digits of its nearest float.
  EXPECT_EQ(prefs({"get", "checkPoint1"}).out, "-456.13\n");
  EXPECT_EQ(prefs({"list"}).out,
            "{\"key\":\"Level\",\"type\":\"int\",\"value\":3}\n"
            "{\"key\":\"checkPoint1\",\"type\":\"float\",\"value\":-456.13}\n");

  ASSERT_EQ(prefs({"reset"}).code, 0);
  EXPECT_EQ(prefs({"list"}).out, "");
}

// The notice goes to the error stream, so the output stays a plain value that a script can read,
// and the exit code stays 0.
TEST_F(CommandLineTest, AMissingKeyReadsZeroAndSaysSo) {
  const Result missing = prefs({"get", "lvlBus"});
  EXPECT_EQ(missing.code, 0);
  EXPECT_EQ(missing.out, "0\n");
  EXPECT_THAT(missing.err, HasSubstr("\"lvlBus\" is not set"));
}

// One refused command line. The name becomes part of the test's name, where GoogleTest takes only
// letters, digits and underscores.
struct BadLine {
  const char* name;
  std::vector<std::string> words;
  const char* message;
};

class BadArguments : public CommandLineTest, public ::testing::WithParamInterface<BadLine> {};

TEST_P(BadArguments, ExitTwoWithAClearMessage) {
  const BadLine& c = GetParam();
  std::vector<std::string> words = c.words;
  for (std::string& w : words) {
    // The rows are built before any test has its directory, so they carry the word STORE and the
    // real path is filled in here.
    if (w == "STORE") w = store.string();
  }
  const Result r = run(words);
  EXPECT_EQ(r.code, 2);
  EXPECT_THAT(r.err, HasSubstr(c.message));
  // A refused line must leave the output stream empty, so a reader of that stream never takes an
  // error for a value.
  EXPECT_EQ(r.out, "");
}

// The rows cover both the words of the line and the typed values: int:2147483648 is one more than
// the largest 32-bit integer, 2147483647, and a value with no type in front is refused even when
// it is a number.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadArguments,
    ::testing::Values(
        BadLine{"unknown_command", {"fly"}, "unknown command \"fly\""},
        BadLine{"prefs_without_command", {"prefs", "--prefs", "STORE"}, "missing a prefs command"},
        BadLine{"unknown_prefs_command", {"prefs", "--prefs", "STORE", "drop"}, "unknown prefs command \"drop\""},
        BadLine{"set_without_value", {"prefs", "--prefs", "STORE", "set", "Level"}, "missing the VALUE"},
        BadLine{"untyped_value", {"prefs", "--prefs", "STORE", "set", "Level", "3"}, "bad value \"3\""},
        BadLine{"int_out_of_range", {"prefs", "--prefs", "STORE", "set", "Level", "int:2147483648"}, "bad value"},
        BadLine{"float_not_finite", {"prefs", "--prefs", "STORE", "set", "x", "float:inf"}, "bad value"},
        BadLine{"extra_words", {"prefs", "--prefs", "STORE", "get", "Level", "Mapa"}, "unexpected argument \"Mapa\""},
        BadLine{"prefs_option_without_path", {"prefs", "--prefs"}, "--prefs needs a value"},
        BadLine{"version_with_extra", {"--version", "now"}, "unexpected argument"}),
    [](const auto& c) { return std::string(c.param.name); });

// A store that keeps writes only in memory (what opening gives for a file it may read but not
// write) answers reads, and refuses to claim a write saved.
TEST(PrefsCommandTest, AStoreThatCannotBeWrittenListsButRefusesToSave) {
  engine::MemoryPrefStore store({{"Level", engine::PrefValue{std::int32_t{4}}}});
  std::ostringstream out;
  std::ostringstream err;
  ArgReader list({"list"});
  EXPECT_EQ(runPrefsCommand(list, store, out, err), 0);
  EXPECT_EQ(out.str(), "{\"key\":\"Level\",\"type\":\"int\",\"value\":4}\n");
  for (std::vector<std::string> words : {std::vector<std::string>{"set", "Level", "int:5"}, {"reset"}}) {
    // Emptied for each command because the whole text is compared below, and the first message
    // would still stand before the second.
    err.str("");
    ArgReader args(words);
    // Exit code 1 marks a command that was understood but could not be carried out, apart from the
    // 2 given for a bad command line.
    EXPECT_EQ(runPrefsCommand(args, store, out, err), 1) << words.front();
    EXPECT_EQ(err.str(), "germflick: nothing was saved: the store cannot be written\n");
  }
}

TEST_F(CommandLineTest, AGarbageStoreIsKeptAsideAndReportedOnce) {
  {
    // The enclosing block closes the stream, so the bytes are in the file before the command opens
    // it.
    std::ofstream garbage(store, std::ios::binary);
    garbage << "this is not a database, just some bytes the player's disk left behind";
  }
  const Result first = prefs({"get", "Level"});
  EXPECT_EQ(first.code, 0);
  EXPECT_EQ(first.out, "0\n");
  EXPECT_THAT(first.err, HasSubstr("kept it as"));

  // Counting the files set aside, and not just looking for one, also catches a store that is
  // copied twice.
  int kept = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().filename().string().starts_with("prefs.sqlite.corrupt")) ++kept;
  }
  EXPECT_EQ(kept, 1);

  // The first run must have left a usable store at the same path, or this one would report the
  // damage again.
  const Result second = prefs({"set", "Level", "int:2"});
  EXPECT_EQ(second.code, 0);
  EXPECT_THAT(second.err, ::testing::Not(HasSubstr("kept it as"))) << "the new file is sound";
}

}  // namespace
}  // namespace app
