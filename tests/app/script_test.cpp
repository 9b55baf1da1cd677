/*
 * Feeds script text to parseScript and checks the commands that come back, or the ScriptError
 * thrown instead. Good scripts are read in two groups, the hand-written commands with their
 * defaults and the frame-exact ones of a recording, and each command is looked up by its place in
 * the result. Bad scripts run as a table, where each row gives the text, the line to blame and a
 * part of the message. Nothing is played, so no world or platform is needed.
 */
#include "app/sim/script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace app {
namespace {

// The stream is a named variable because parseScript reads from it by reference, so a temporary
// would not do.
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
  // Eleven lines go in and nine commands come out: the comment line and the blank one make no
  // command.
  ASSERT_EQ(commands.size(), 9u);
  EXPECT_EQ(commands[0].op, ScriptOp::Drag);
  EXPECT_EQ(commands[0].line, 3);
  EXPECT_FLOAT_EQ(commands[0].dy, 500);
  // A drag without SECONDS takes a quarter of a second, while the next one gives its own 1.5 and
  // has a comment cut off behind it.
  EXPECT_DOUBLE_EQ(commands[0].seconds, 0.25);
  EXPECT_DOUBLE_EQ(commands[1].seconds, 1.5);
  EXPECT_FLOAT_EQ(commands[1].dx, -40);
  EXPECT_EQ(commands[2].phase, engine::TouchPhase::Began);
  EXPECT_EQ(commands[3].name, "pausa");
  EXPECT_FLOAT_EQ(commands[4].value, -30);
  EXPECT_DOUBLE_EQ(commands[5].seconds, 2.5);
  EXPECT_EQ(commands[6].name, "outcome");
  // An until without TIMEOUT waits up to 300 seconds.
  EXPECT_DOUBLE_EQ(commands[6].seconds, 300);
  EXPECT_DOUBLE_EQ(commands[7].seconds, 12);
  EXPECT_THAT(commands[7].names, ::testing::ElementsAre("land"));
  EXPECT_THAT(commands[8].names, ::testing::ElementsAre("land", "lost", "outcome"));
  // The name keeps the alternatives as written, while names holds them split at each bar. A single
  // event fills both, as the two commands before this one show.
  EXPECT_EQ(commands[8].name, "land|lost|outcome");
}

TEST(ScriptTest, ReadsTheFrameExactCommandsOfARecording) {
  // A finger line gives the kind, the finger's id, then x and y. Ids may be negative and numbers
  // may use an exponent.
  const auto commands = parse(
      "finger down 3 540.25 0.1\n"
      "finger cancel -9 0 1e-7\n"
      "frames 16667\n"
      "frames 0 33333 8000\n"
      "screen 1080x2400\n"
      "safe-area 132,0.5,0,44\n");
  ASSERT_EQ(commands.size(), 6u);
  EXPECT_EQ(commands[0].op, ScriptOp::Finger);
  EXPECT_EQ(commands[0].finger.kind, engine::TouchEventKind::Down);
  EXPECT_EQ(commands[0].finger.fingerId, 3);
  // Compared with EXPECT_EQ and not with a tolerance, since a recorded position must come back as
  // the very same float.
  EXPECT_EQ(commands[0].finger.positionPx.x, 540.25f);
  EXPECT_EQ(commands[0].finger.positionPx.y, 0.1f) << "read as a float, exactly";
  EXPECT_EQ(commands[1].finger.kind, engine::TouchEventKind::Cancel);
  EXPECT_EQ(commands[1].finger.fingerId, -9);
  EXPECT_EQ(commands[1].finger.positionPx.y, 1e-7f);
  EXPECT_EQ(commands[2].op, ScriptOp::Frames);
  EXPECT_THAT(commands[2].frameMicroseconds, ::testing::ElementsAre(16667));
  // One frames line holds as many frame times as it likes, in order, and a time of 0 is allowed.
  EXPECT_THAT(commands[3].frameMicroseconds, ::testing::ElementsAre(0, 33333, 8000));
  EXPECT_EQ(commands[4].op, ScriptOp::Screen);
  EXPECT_EQ(commands[4].screenSizePx.x, 1080);
  EXPECT_EQ(commands[4].screenSizePx.y, 2400);
  EXPECT_EQ(commands[5].op, ScriptOp::SafeArea);
  EXPECT_EQ(commands[5].safeAreaPx.top, 132);
  // The sides come as top, bottom, left, right, so the second number, 0.5, is the bottom and the
  // fourth, 44, is the right.
  EXPECT_EQ(commands[5].safeAreaPx.bottom, 0.5f);
  EXPECT_EQ(commands[5].safeAreaPx.right, 44);
}

// The message is only a part of the full text, so a row can leave out the line prefix and the
// wording after the part that matters.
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
    // Reached only if parse() did not throw. FAIL() also returns, so an accepted script is
    // reported with its text.
    FAIL() << "accepted: " << c.text;
  } catch (const ScriptError& e) {
    EXPECT_EQ(e.line(), c.line);
    EXPECT_THAT(e.what(), ::testing::HasSubstr(c.message));
    EXPECT_THAT(e.what(), ::testing::StartsWith("script line " + std::to_string(c.line) + ": "));
  }
}

// Several rows sit just past a limit or at a change of message. 3600000001 is one above the
// largest frame time. 1e39 is too big for a float yet is told its range, while 1e999 is too big
// even for a double and is told that it must be a number. The rows have no names, so the tests are
// numbered by position and a row put in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Lines, BadScripts,
                         ::testing::Values(BadScript{"fling 1 2\n", 1, "unknown command \"fling\""},
                                           BadScript{"wait 1\ndrag 10\n", 2, "usage: drag DX DY [SECONDS]"},
                                           BadScript{"drag 10 up\n", 1, "DY must be a number"},
                                           BadScript{"drag 0 100 -1\n", 1, "SECONDS must be from 0 to 3600"},
                                           BadScript{"drag 0 500 1e9\n", 1, "SECONDS must be from 0 to 3600"},
                                           BadScript{"drag 1e39 500\n", 1, "DX must be from -100000 to 100000"},
                                           BadScript{"wait 4e7\n", 1, "SECONDS must be from 0 to 86400"},
                                           BadScript{"until land 1e300\n", 1, "TIMEOUT must be from 0 to 86400"},
                                           BadScript{"touch began 1e30 0\n", 1, "X must be from -1000000 to 1000000"},
                                           BadScript{"slider fuerza 1e30\n", 1, "VALUE must be from"},
                                           BadScript{"touch pressed 1 2\n", 1, "unknown touch phase"},
                                           BadScript{"\n\ntap\n", 3, "usage: tap NAME"},
                                           BadScript{"slider fuerza high\n", 1, "VALUE must be a number"},
                                           BadScript{"wait 1e999\n", 1, "must be a number"},
                                           BadScript{"until\n", 1, "usage: until EVENT"},
                                           BadScript{"until land||lost\n", 1, "has an empty event name"},
                                           BadScript{"until |land 3\n", 1, "has an empty event name"},
                                           BadScript{"wait 1 2\n", 1, "usage: wait SECONDS"},
                                           BadScript{"finger press 1 2 3\n", 1, "unknown finger event \"press\""},
                                           BadScript{"finger down 1 2\n", 1, "usage: finger down|move|up|cancel"},
                                           BadScript{"finger up one 2 3\n", 1, "ID must be a whole number"},
                                           BadScript{"finger up 1 2 nan\n", 1, "Y must be a number"},
                                           BadScript{"frames\n", 1, "usage: frames MICROSECONDS"},
                                           BadScript{"frames 16667 16.5\n", 1, "MICROSECONDS must be a whole"},
                                           BadScript{"frames 16667 -1\n", 1, "MICROSECONDS must be a whole"},
                                           BadScript{"frames 3600000001\n", 1, "from 0 to 3600000000"},
                                           BadScript{"screen 1080\n", 1, "usage: screen WxH"},
                                           BadScript{"screen 0x1920\n", 1, "W must be a whole number from 1"},
                                           BadScript{"screen 1080x1920x3\n", 1, "usage: screen WxH"},
                                           BadScript{"safe-area 1,2,3\n", 1, "usage: safe-area TOP,BOTTOM,LEFT,RIGHT"},
                                           BadScript{"safe-area 1,2,-3,4\n", 1, "a side must be from 0"}));

}  // namespace
}  // namespace app
