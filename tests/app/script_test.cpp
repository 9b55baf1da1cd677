#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "app/sim/script.h"

namespace app {
namespace {

std::vector<ScriptCommand> parse(const std::string& text) {
  std::istringstream in(text);
  return parseScript(in);
}

TEST(ScriptTest, ReadsEveryCommandWithItsDefaultsAndSkipsComments) {
  const auto commands = parse(
      "# a level\n"
      "\n"
      "drag 10 500\n"
      "drag -40 300 1.5   # slower\n"
      "touch began 100 200\n"
      "tap pausa\n"
      "slider direccionCamara -30\n"
      "wait 2.5\n"
      "until outcome\n"
      "until land 12\n"
      "until land|lost|outcome 4\n");
  ASSERT_EQ(commands.size(), 9u);
  EXPECT_EQ(commands[0].op, ScriptOp::Drag);
  EXPECT_EQ(commands[0].line, 3);
  EXPECT_FLOAT_EQ(commands[0].dy, 500);
  EXPECT_DOUBLE_EQ(commands[0].seconds, 0.25);
  EXPECT_DOUBLE_EQ(commands[1].seconds, 1.5);
  EXPECT_FLOAT_EQ(commands[1].dx, -40);
  EXPECT_EQ(commands[2].phase, engine::TouchPhase::Began);
  EXPECT_EQ(commands[3].name, "pausa");
  EXPECT_FLOAT_EQ(commands[4].value, -30);
  EXPECT_DOUBLE_EQ(commands[5].seconds, 2.5);
  EXPECT_EQ(commands[6].name, "outcome");
  EXPECT_DOUBLE_EQ(commands[6].seconds, 300);
  EXPECT_DOUBLE_EQ(commands[7].seconds, 12);
  EXPECT_THAT(commands[7].names, ::testing::ElementsAre("land"));
  EXPECT_THAT(commands[8].names, ::testing::ElementsAre("land", "lost", "outcome"));
  EXPECT_EQ(commands[8].name, "land|lost|outcome");
}

struct BadScript {
  const char* text;
  int line;
  const char* message;
};

class BadScripts : public ::testing::TestWithParam<BadScript> {};

TEST_P(BadScripts, StopAtTheFirstBadLineWithItsNumber) {
  const BadScript& c = GetParam();
  try {
    parse(c.text);
    FAIL() << "accepted: " << c.text;
  } catch (const ScriptError& e) {
    EXPECT_EQ(e.line(), c.line);
    EXPECT_THAT(e.what(), ::testing::HasSubstr(c.message));
    EXPECT_THAT(e.what(), ::testing::StartsWith("script line " + std::to_string(c.line) + ": "));
  }
}

INSTANTIATE_TEST_SUITE_P(Lines, BadScripts,
                         ::testing::Values(BadScript{"fling 1 2\n", 1, "unknown command \"fling\""},
                                           BadScript{"wait 1\ndrag 10\n", 2, "usage: drag DX DY [SECONDS]"},
                                           BadScript{"drag 10 up\n", 1, "DY must be a number"},
                                           BadScript{"drag 0 100 -1\n", 1, "cannot be negative"},
                                           BadScript{"touch pressed 1 2\n", 1, "unknown touch phase"},
                                           BadScript{"\n\ntap\n", 3, "usage: tap NAME"},
                                           BadScript{"slider fuerza high\n", 1, "VALUE must be a number"},
                                           BadScript{"wait 1e999\n", 1, "must be a number"},
                                           BadScript{"until\n", 1, "usage: until EVENT"},
                                           BadScript{"until land||lost\n", 1, "has an empty event name"},
                                           BadScript{"until |land 3\n", 1, "has an empty event name"},
                                           BadScript{"wait 1 2\n", 1, "usage: wait SECONDS"}));

}  // namespace
}  // namespace app
