// A session played as in a window (the frame pump on the clock of a headless platform, frames of
// uneven length, two fingers, a trip to the background, a resize) is recorded, and `germflick
// replay` of the record prints the very event stream the session printed. The solver's routes,
// written in the same form, replay as `sim` runs them; a file that is not a record exits 2.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/replay/record_file.h"
#include "app/replay/session_recorder.h"
#include "app/sim/game_run.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/prefs/memory_pref_store.h"
#include "game/state/pref_keys.h"
#include "tests/support/temp_dir.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

struct Output {
  int code;
  std::string out, err;
};

Output command(std::vector<std::string> words) {
  std::istringstream in;
  std::ostringstream out, err;
  const int code = runCommandLine(words, in, out, err);
  return {code, out.str(), err.str()};
}

std::string slurp(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class ReplayTest : public ::testing::Test {
 protected:
  fs::path write(const std::string& name, const std::string& text) const {
    std::ofstream(dir / name) << text;
    return dir / name;
  }

  engine::testing::TempDir scratch;
  fs::path dir = scratch.path();
};

/// A player on bus level 1-1, as a window's frame pump sees them: the clock's steps vary from
/// frame to frame, and touches come between frames.
class WindowLikeSession {
 public:
  /// The store holds `saved` before the session starts, as a player's own store would.
  WindowLikeSession(const fs::path& replays, const std::vector<engine::PrefEntry>& saved) {
    for (const engine::PrefEntry& entry : saved) store_.set(entry.key, entry.value);
    SimOptions options;
    options.scene = "Joc";
    options.map = 1;
    options.level = 1;
    options.sets.emplace_back(game::keys::kTutorial, engine::PrefValue{std::int32_t{1}});
    run_ = std::make_unique<GameRun>(options, std::vector<ScriptCommand>{}, false, store_, platform_, &events_, err_);
    recorder_ = std::make_unique<SessionRecorder>(run_->session(), ReplayFolder(replays), err_);
    EXPECT_TRUE(run_->start());

    frames(20);
    drag(1, {540, 960}, {540, 1610}, 14);  // straight up, as the bus_won scenario throws
    frames(150);
    // A throw hard to the right while a second finger rests on the screen: lost, and the level
    // loads again a second later (a new attempt).
    platform_.pushTouch(engine::TouchEventKind::Down, {100, 300}, 2);
    drag(1, {540, 960}, {1080, 1300}, 9);
    platform_.pushTouch(engine::TouchEventKind::Up, {100, 310}, 2);
    frames(40);
    platform_.push({.kind = engine::PlatformEventKind::FocusLost});
    frames(30);  // in the background: no world frames
    platform_.push({.kind = engine::PlatformEventKind::FocusGained});
    frames(90);
    platform_.setScreenSizePx({1080, 2400});
    drag(1, {540, 1200}, {560, 1800}, 12);
    frames(60);

    platform_.push({.kind = engine::PlatformEventKind::Quit});
    EXPECT_FALSE(run_->frame());
    run_->finish();
    recorder_->write();
  }

  std::string events() const { return events_.str(); }
  std::string err() const { return err_.str(); }
  const fs::path& file() const { return recorder_->file(); }

 private:
  /// Frames of uneven length, as a window's under load: none of them a whole number of
  /// microseconds, and some far from a 60 Hz refresh.
  void frames(int count) {
    static const double kSteps[] = {1.0 / 60, 0.0171234567, 1.0 / 30, 0.0089999, 0.016001, 1.0 / 45};
    for (int i = 0; i < count; ++i) {
      platform_.setFrameSeconds(kSteps[step_++ % std::size(kSteps)]);
      ASSERT_TRUE(run_->frame());
    }
  }
  void drag(std::int64_t finger, engine::Vec2 from, engine::Vec2 to, int moves) {
    platform_.pushTouch(engine::TouchEventKind::Down, from, finger);
    frames(1);
    for (int i = 1; i <= moves; ++i) {
      const float along = static_cast<float>(i) / static_cast<float>(moves);
      platform_.pushTouch(engine::TouchEventKind::Move, from + (to - from) * along, finger);
      frames(1);
    }
    platform_.pushTouch(engine::TouchEventKind::Up, to, finger);
    frames(1);
  }

  engine::MemoryPrefStore store_;
  engine::HeadlessPlatform platform_{engine::HeadlessPlatformDef{}};
  std::ostringstream events_, err_;
  std::unique_ptr<GameRun> run_;
  std::unique_ptr<SessionRecorder> recorder_;
  std::size_t step_ = 0;
};

TEST_F(ReplayTest, ARecordedSessionReplaysToTheSameEventStream) {
  const WindowLikeSession session(dir, {});
  ASSERT_EQ(session.err(), "");
  const std::string played = session.events();
  ASSERT_THAT(played, HasSubstr(R"("ev":"launch")"));
  ASSERT_THAT(played, HasSubstr(R"("ev":"lost")")) << "the run should include a lost throw";

  const std::string record = slurp(session.file());
  EXPECT_THAT(record, ::testing::StartsWith(std::string(kRecordFirstLine) + "\n"));
  EXPECT_THAT(record, HasSubstr("# attempt 2 at ")) << "the reload after the loss starts an attempt";
  EXPECT_THAT(record, HasSubstr("finger down 2 100 300\n"));
  EXPECT_THAT(record, HasSubstr("screen 1080x2400\n"));

  const Output replayed = command({"replay", session.file().string()});
  ASSERT_EQ(replayed.code, 0) << replayed.err;
  EXPECT_EQ(replayed.out, played);
}

TEST_F(ReplayTest, ARecordStartsFromTheSavedProgressOfItsSession) {
  // A player who has opened bus level 2, with stars and a hand-over value from the last session.
  const std::vector<engine::PrefEntry> saved{
      {"lvlBus", std::int32_t{2}}, {"TotalEstrellas", std::int32_t{5}}, {"xpos", 0.1f}};
  const WindowLikeSession session(dir, saved);
  ASSERT_EQ(session.err(), "");
  const std::string record = slurp(session.file());
  EXPECT_THAT(record, HasSubstr("# sim: --set xpos=float:0.1\n")) << "a float reads back exactly";

  // The replay writes the saved keys first, in the store's order, those of saved progress
  // reported as they are written; the rest of its stream is the session's.
  const Output replayed = command({"replay", session.file().string()});
  ASSERT_EQ(replayed.code, 0) << replayed.err;
  const std::string savedKeys = R"({"t":0.0000,"frame":0,"ev":"key","key":"TotalEstrellas","value":5})"
                                "\n"
                                R"({"t":0.0000,"frame":0,"ev":"key","key":"lvlBus","value":2})"
                                "\n";
  EXPECT_EQ(replayed.out, savedKeys + session.events());
}

TEST_F(ReplayTest, ASolversRouteReplaysAsTheSimulatorRunsIt) {
  const std::string route =
      "# germflick record 1\n"
      "# sim: --scene Joc --seed 7 --size 1080x1920 --map 1 --level 1\n"
      "# sim: --set Tutorial=int:1\n"
      "# expect: \"ev\":\"land\"\n"
      "wait 0.5\n"
      "slider direccionCamara 15\n"
      "drag 0 650\n"
      "until land|lost 5\n"
      "wait 1\n";
  const fs::path file = write("route.txt", route);
  const Output replayed = command({"replay", file.string()});
  const Output simulated = command({"sim", "--fresh", "--script", file.string(), "--scene", "Joc", "--seed", "7",
                                    "--size", "1080x1920", "--map", "1", "--level", "1", "--set", "Tutorial=int:1"});
  ASSERT_EQ(simulated.code, 0) << simulated.err;
  ASSERT_THAT(simulated.out, HasSubstr(R"("ev":"land")"));
  EXPECT_EQ(replayed.code, 0) << replayed.err;
  EXPECT_EQ(replayed.out, simulated.out);
}

struct BadRecord {
  const char* name;
  const char* text;
  const char* message;
};

class BadRecords : public ReplayTest, public ::testing::WithParamInterface<BadRecord> {};

TEST_P(BadRecords, ExitWithTwoAndOneClearLine) {
  const BadRecord& c = GetParam();
  const fs::path file = write("record.txt", c.text);
  const Output replayed = command({"replay", file.string()});
  EXPECT_EQ(replayed.code, 2);
  EXPECT_EQ(replayed.out, "") << "nothing runs";
  EXPECT_THAT(replayed.err, ::testing::StartsWith("germflick: " + file.string() + ": "));
  EXPECT_THAT(replayed.err, HasSubstr(c.message));
  EXPECT_EQ(std::count(replayed.err.begin(), replayed.err.end(), '\n'), 1) << replayed.err;
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadRecords,
    ::testing::Values(BadRecord{"a_plain_script", "wait 1\n", "not a germflick record"},
                      BadRecord{"a_picture", "\x89PNG\r\n\x1a\n", "not a germflick record"},
                      BadRecord{"empty", "", "not a germflick record"},
                      BadRecord{"a_newer_version", "# germflick record 2\nwait 1\n", "a record of version 2"},
                      BadRecord{"an_unknown_option", "# germflick record 1\n# sim: --speed 2\n", "unknown option"},
                      BadRecord{"a_bad_value", "# germflick record 1\n# sim: --size big\n", "--size needs WxH"},
                      BadRecord{"a_store_file", "# germflick record 1\n# sim: --prefs /tmp/p.sqlite\n",
                                "--prefs has no place in a record"},
                      BadRecord{"a_bad_line", "# germflick record 1\n# sim: --scene Joc\nframes 16667\nframes -4\n",
                                "script line 4: MICROSECONDS must be a whole number"}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(ReplayTest, AMissingFileExitsWithTwo) {
  const Output replayed = command({"replay", (dir / "none.txt").string()});
  EXPECT_EQ(replayed.code, 2);
  EXPECT_THAT(replayed.err, HasSubstr("cannot read the record"));
}

}  // namespace
}  // namespace app
