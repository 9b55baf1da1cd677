/*
 * Runs the sim command as a player of the command line would, with options and a script, and
 * checks the exit code, the error text and the stream of event lines. The helper sim() goes
 * through runProgram, whose result gives the lines in order and can pick out those of one event.
 * The tests move from single levels to a new player's whole journey, then to the ways a run can
 * stop. Exit code 0 is a finished run, 2 a bad option or script line and 3 an until that timed
 * out.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "app/command_line.h"
#include "tests/app/program_run.h"

namespace app {
namespace {

using ::testing::HasSubstr;

using SimRun = testing::ProgramRun;

// Puts the command word in front, so tests list only the options. An empty script is the default.
SimRun sim(std::vector<std::string> options, const std::string& script = "") {
  options.insert(options.begin(), "sim");
  return testing::runProgram(std::move(options), script);
}

TEST(SimTest, EveryRunEndsWithASummaryOfTheScreen) {
  // There is no script, so what comes out is the start of the level and its summary.
  const SimRun run = sim({"--fresh", "--scene", "Joc", "--map", "1", "--level", "1", "--set", "Tutorial=int:1"});
  ASSERT_EQ(run.code, 0) << run.err;
  ASSERT_FALSE(run.lines.empty());
  // The first line is a key event: the value given with --set is reported before the scene is.
  EXPECT_THAT(run.lines.front(), HasSubstr("\"ev\":\"key\""));
  EXPECT_THAT(run.lines.back(), HasSubstr("\"ev\":\"summary\",\"scene\":\"Joc\",\"timeScale\":1"));
  EXPECT_THAT(run.lines.back(), HasSubstr("\"infectados\":\"0/3\""));
  EXPECT_THAT(run.lines.back(), HasSubstr("\"tiempo\":\"01:00\""));
  // --scene goes straight to the level, with no Menu loaded on the way.
  EXPECT_EQ(run.events("scene").size(), 1u);
}

TEST(SimTest, TheTutorialIsWonByOneScriptedShot) {
  // The wait after the outcome gives the end panel time to show, as its infectadosFinal text is
  // read from the summary below.
  const SimRun run = sim({"--fresh", "--scene", "Joc", "--map", "0", "--level", "1", "--set", "Tutorial=int:1"},
                         "drag 0 500\nuntil outcome 10\nwait 2\n");
  ASSERT_EQ(run.code, 0) << run.err;
  ASSERT_EQ(run.events("launch").size(), 1u);
  ASSERT_EQ(run.events("outcome").size(), 1u);
  EXPECT_THAT(run.events("outcome")[0], HasSubstr("\"kind\":\"won\",\"stars\":3"));
  EXPECT_THAT(run.events("key"), ::testing::Contains(HasSubstr("\"key\":\"lvlBus\",\"value\":1")));
  EXPECT_THAT(run.lines.back(), HasSubstr("\"infectadosFinal\":\"1\""));
}

TEST(SimTest, AScriptPlaysTheSameOnEveryScreen) {
  // Drags are in layout pixels and taps find widgets where their anchors put them.
  const std::string script = "slider direccionCamara 15\ndrag 0 650\nuntil land 5\ntap pausa\nwait 0.5\n";
  const std::vector<std::string> level{"--fresh", "--scene", "Joc",   "--map",         "1",
                                       "--level", "1",       "--set", "Tutorial=int:1"};
  std::vector<std::string> launches;
  // The first entry is empty and keeps the default size. The others are smaller, larger with
  // safe-area insets, and landscape.
  for (const std::vector<std::string>& screen : {std::vector<std::string>{},
                                                 {"--size", "540x960"},
                                                 {"--size", "1440x3200", "--safe-area", "140,90,0,0"},
                                                 {"--size", "1920x1080"}}) {
    std::vector<std::string> options = level;
    options.insert(options.end(), screen.begin(), screen.end());
    const SimRun run = sim(options, script);
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.events("launch").size(), 1u);
    // Only the part from the X field on is kept, so that whatever stands before it in the line
    // does not count in the comparison. A launch line without that field would make substr throw.
    launches.push_back(run.events("launch")[0].substr(run.events("launch")[0].find("\"X\"")));
    EXPECT_EQ(run.events("land").size(), 1u);
    // The script's last tap pauses the game. A time scale of 0 in the summary can thus show that
    // the tap hit the button on this screen too.
    EXPECT_THAT(run.lines.back(), HasSubstr("\"timeScale\":0")) << "the pause button was found and pressed";
  }
  // Every launch is compared as text with the first, so the numbers must agree to the last printed
  // digit.
  EXPECT_THAT(launches, ::testing::Each(launches.front()));
}

TEST(SimTest, TheSameSeedAndScriptGiveTheSameStream) {
  const std::string script = "drag 30 420\nwait 3\ndrag -60 380\nwait 3\n";
  // --fresh matters as much as the seed: each run has to start from the same empty progress for
  // the streams to be equal.
  const std::vector<std::string> options{"--fresh", "--scene", "Joc",   "--map",         "1", "--level", "4",
                                         "--seed",  "9",       "--set", "Tutorial=int:1"};
  const SimRun first = sim(options, script);
  ASSERT_EQ(first.code, 0) << first.err;
  // The second run is made here, and all lines are compared in order, not just the outcome.
  EXPECT_EQ(first.lines, sim(options, script).lines);
}

TEST(SimTest, TheFirstSceneIsTheMenu) {
  const SimRun run = sim({"--fresh"});
  ASSERT_EQ(run.code, 0) << run.err;
  ASSERT_EQ(run.events("scene").size(), 1u);
  EXPECT_THAT(run.events("scene")[0], HasSubstr("\"name\":\"Menu\""));
  EXPECT_THAT(run.lines.back(), HasSubstr("\"butonPlay\""));
}

TEST(SimTest, EveryLevelOfTheTableRunsWithoutAnError) {
  for (int map = 0; map <= 3; ++map) {
    // Map 0 has one level and maps 1 to 3 have twelve each, so 1 + 3 * 12 = 37 runs are made.
    for (int level = 1; level <= (map == 0 ? 1 : 12); ++level) {
      const SimRun run = sim({"--fresh", "--scene", "Joc", "--map", std::to_string(map), "--level",
                              std::to_string(level), "--set", "Tutorial=int:1", "--seconds", "2"},
                             "drag 0 450\n");
      ASSERT_EQ(run.code, 0) << map << "-" << level << ": " << run.err;
      // Exit code 0 is not enough, as a level can go wrong and only say so in the log. The log
      // lines are therefore searched for the two phrases that tell of it.
      for (const std::string& line : run.events("log")) {
        EXPECT_THAT(line, ::testing::Not(HasSubstr("error in"))) << map << "-" << level;
        EXPECT_THAT(line, ::testing::Not(HasSubstr("cannot be played"))) << map << "-" << level;
      }
      // The one drag must have thrown a virus, so a level that loads but does not take the shot
      // fails here.
      EXPECT_EQ(run.events("launch").size(), 1u) << map << "-" << level;
    }
  }
}

TEST(SimTest, ANewPlayersFirstJourneyThroughTheMenuTheTutorialAndTheBus) {
  // One script plays it all, so each step relies on the one before. The waits let clips and panels
  // finish before the next tap, and each until scene holds the script until the level has loaded.
  // Winning the tutorial is what opens the bus, so the same butonBus tap that is refused at first
  // works the second time.
  const SimRun run = sim({"--fresh"},
                         "tap butonPlay\n"
                         "tap butonBus            # still shut: refused\n"
                         "tap butonTutorial\n"
                         "until scene 5\n"
                         "wait 10                 # the scene's own clip, then the first clip\n"
                         "tap nextVideo\n"
                         "wait 5\n"
                         "tap nextVideo\n"
                         "wait 5\n"
                         "tap nextVideo\n"
                         "wait 5\n"
                         "tap endVidio\n"
                         "wait 1.2\n"
                         "drag 0 480\n"
                         "until outcome 10\n"
                         "wait 2\n"
                         "tap exitFinal           # the menu loads at the end of this frame\n"
                         "wait 0.5\n"
                         "tap butonPlay\n"
                         "tap butonBus\n"
                         "tap level1\n"
                         "until scene 5\n"
                         "wait 0.5\n"
                         "drag 0 400\n"
                         "until launch 2\n");
  ASSERT_EQ(run.code, 0) << run.err;
  const auto scenes = run.events("scene");
  // Menu, tutorial, Menu again and then the bus level. A fifth scene would mean an unplanned
  // reload.
  ASSERT_EQ(scenes.size(), 4u);
  EXPECT_THAT(scenes[0], HasSubstr("\"Menu\""));
  EXPECT_THAT(scenes[1], HasSubstr("\"Joc\""));
  EXPECT_THAT(scenes[2], HasSubstr("\"Menu\""));
  EXPECT_THAT(scenes[3], HasSubstr("\"Joc\""));
  EXPECT_THAT(run.events("haptic"), ::testing::Contains(HasSubstr("\"refusal\"")));
  EXPECT_THAT(run.events("outcome"), ::testing::ElementsAre(HasSubstr("\"kind\":\"won\"")));
  // Written by the win. This is the key that lets the later tap on butonBus through.
  EXPECT_THAT(run.events("key"), ::testing::Contains(HasSubstr("\"key\":\"lvlBus\",\"value\":1")));
  EXPECT_THAT(run.events("key"), ::testing::Contains(HasSubstr("\"key\":\"Tutorial\",\"value\":1")));
  // One throw in the tutorial and one in the bus level.
  EXPECT_EQ(run.events("launch").size(), 2u);
  // The script ends at the launch, before the virus can reach anyone, so the count still stands at
  // 0 of 3.
  EXPECT_THAT(run.lines.back(), HasSubstr("\"infectados\":\"0/3\""));
}

TEST(SimTest, AnUntilThatTimesOutExitsThree) {
  // No shot is made, so no outcome can come within the one second given. The until is on the
  // script's second line, which is the number the message must carry.
  const SimRun run = sim({"--fresh", "--map", "1", "--level", "1"}, "wait 0.1\nuntil outcome 1\n");
  EXPECT_EQ(run.code, 3);
  EXPECT_THAT(run.err, HasSubstr("script line 2: until outcome timed out"));
  // A run that fails this way still closes its stream with a summary, so whoever reads the output
  // can see where it stopped.
  EXPECT_THAT(run.lines.back(), HasSubstr("\"ev\":\"summary\""));
}

TEST(SimTest, SecondsStopTheRunMidScript) {
  const SimRun run = sim({"--fresh", "--map", "1", "--level", "1", "--seconds", "0.5", "--fps", "50"}, "wait 10\n");
  ASSERT_EQ(run.code, 0) << run.err;
  // Half a second at 50 frames a second is 0.5 * 50 = 25 frames. The script's ten-second wait is
  // cut off, and that counts as a normal end with code 0.
  EXPECT_THAT(run.lines.back(), HasSubstr("\"frame\":25,"));
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores only.
struct BadSim {
  const char* name;
  std::vector<std::string> options;
  const char* script;
  const char* message;
};

class BadSimLines : public ::testing::TestWithParam<BadSim> {};

// The same code serves faults found before the run, such as a bad option, and those met while
// playing, such as a tap on a hidden widget. The message tells them apart.
TEST_P(BadSimLines, ExitTwo) {
  const BadSim& c = GetParam();
  const SimRun run = sim(c.options, c.script);
  EXPECT_EQ(run.code, 2);
  EXPECT_THAT(run.err, HasSubstr(c.message));
}

// Each row has --fresh, so none depends on saved progress. Some values are well-formed but out of
// range: level 2147483647 fits an int and is refused by the table's limit of 12, while nan and inf
// are refused as no number at all. In safe_area_covers_all the top and bottom add up to 1000 + 920
// = 1920 pixels, which leaves no height to draw in. The last two rows differ in that restart
// exists but is hidden, while nothing is no widget's name.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadSimLines,
    ::testing::Values(
        BadSim{"unknown_option", {"--fresh", "--fast"}, "", "unknown sim option \"--fast\""},
        BadSim{"bad_fps", {"--fresh", "--fps", "0"}, "", "--fps must be from 1 to 1000, not 0"},
        BadSim{"fps_past_its_range", {"--fresh", "--fps", "1e9"}, "", "--fps must be from 1 to 1000"},
        BadSim{"seconds_not_a_number", {"--fresh", "--seconds", "nan"}, "", "--seconds needs a number"},
        BadSim{"seconds_infinite", {"--fresh", "--seconds", "inf"}, "", "--seconds needs a number"},
        BadSim{"seconds_past_a_day", {"--fresh", "--seconds", "1e308"}, "", "from 0 to 86400, not 1e308"},
        BadSim{"map_past_the_table", {"--fresh", "--map", "5", "--level", "1"}, "", "--map must be from 0 to 3"},
        BadSim{"level_past_the_table",
               {"--fresh", "--map", "1", "--level", "2147483647"},
               "",
               "--level must be from 1 to 12"},
        BadSim{"size_too_large", {"--fresh", "--size", "99999x10"}, "", "--size must be from 1 to 16384"},
        BadSim{"ad_delay_negative", {"--fresh", "--ad-delay", "-1"}, "", "--ad-delay must be from 0"},
        BadSim{"script_is_a_folder", {"--fresh", "--script", "/"}, "", "is a folder, not a file"},
        BadSim{"bad_size", {"--fresh", "--size", "1080"}, "", "--size needs WxH"},
        BadSim{"map_without_level", {"--fresh", "--map", "1"}, "", "--map and --level go together"},
        BadSim{"fresh_and_prefs", {"--fresh", "--prefs", "x.sqlite"}, "", "cannot go together"},
        BadSim{"bad_set", {"--fresh", "--set", "Level=3"}, "", "must be int:N or float:X"},
        BadSim{"bad_fill", {"--fresh", "--ad-fill", "sometimes"}, "", "--ad-fill is always"},
        BadSim{"safe_area_of_three", {"--fresh", "--safe-area", "1,2,3"}, "", "--safe-area needs TOP,"},
        BadSim{"safe_area_of_five", {"--fresh", "--safe-area", "1,2,3,4,5"}, "", "--safe-area needs"},
        BadSim{"safe_area_not_a_number", {"--fresh", "--safe-area", "a,0,0,0"}, "", "needs a number"},
        BadSim{"safe_area_negative", {"--fresh", "--safe-area", "-1,0,0,0"}, "", "from 0 to 100000"},
        BadSim{"safe_area_not_finite", {"--fresh", "--safe-area", "nan,0,0,0"}, "", "--safe-area"},
        BadSim{"safe_area_covers_all", {"--fresh", "--safe-area", "1000,920,0,0"}, "", "leaves nothing"},
        BadSim{"unknown_scene", {"--fresh", "--scene", "Lobby"}, "", "no scene named \"Lobby\""},
        BadSim{"bad_script_line", {"--fresh"}, "wait 1\nhop\n", "script line 2: unknown command"},
        BadSim{"tap_hidden_widget",
               {"--fresh", "--scene", "Joc", "--map", "1", "--level", "1"},
               "tap restart\n",
               "script line 1: widget \"restart\" is hidden"},
        BadSim{"tap_unknown_widget",
               {"--fresh", "--map", "1", "--level", "1"},
               "tap nothing\n",
               "script line 1: there is no widget named \"nothing\""}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace app
