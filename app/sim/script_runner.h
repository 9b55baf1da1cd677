#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

#include "app/sim/game_session.h"
#include "app/sim/script.h"
#include "engine/core/event_stream.h"

namespace app {

/// Carries out a script as a player's input on a session's platform, one frame at a time:
/// touches go in through `inject` (seen on the next frame) and time is counted at
/// `frameSeconds` a frame, but for a recording's frames, which go through the frame pump with
/// the time and fingers they recorded. The same script gives the same run on any platform whose clock
/// steps by that much. It runs a frame per step(), so a browser's frame callback can drive it
/// as well as a loop.
class ScriptRunner {
 public:
  using InjectTouch = std::function<void(engine::TouchEventKind kind, engine::Vec2 positionPx)>;

  /// `err` gets the reason of a non-zero exit code and outlives the runner.
  ScriptRunner(GameSession& session, InjectTouch inject, double frameSeconds, std::vector<ScriptCommand> script,
               std::ostream& err);
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;
  ~ScriptRunner();

  /// Gives the next frame its input and runs it. False once the run is over: the script has
  /// ended (and --seconds, when given, has passed), the player quit, or a line failed.
  bool step();
  /// 0 done (also when the player quits), 2 a script line that cannot be carried out, 3 an
  /// `until` that timed out. Meaningful once step() has returned false.
  int exitCode() const { return exitCode_; }
  /// step() until the run is over; returns exitCode().
  int run();
  /// Seconds of game time counted so far.
  double elapsedSeconds() const { return elapsedSeconds_; }

 private:
  class Stop {};  ///< the time given by --seconds is up, or the player quit

  /// Runs the current command's next frame and returns true, or returns false when the command
  /// is over without one.
  bool advance(const ScriptCommand& command);
  void nextCommand();
  /// Runs a frame at the fixed step, or one of a recording handed `realMicroseconds`.
  void frame(std::optional<std::int64_t> realMicroseconds = std::nullopt);
  bool finish(int code);
  void unsubscribe();
  /// Where a tap or slider command puts the finger down and where it lifts it.
  struct WidgetPress {
    engine::Vec2 down, release;
  };
  WidgetPress widgetPress(const ScriptCommand& command);

  GameSession* session_;
  InjectTouch inject_;
  double frameSeconds_;
  std::vector<ScriptCommand> script_;
  std::ostream* err_;
  double elapsedSeconds_ = 0;

  std::size_t next_ = 0;    ///< the command being carried out
  int frameOfCommand_ = 0;  ///< frames it has run so far
  engine::Vec2 releasePoint_{0, 0};
  std::optional<engine::EventStream::ListenerId> until_;
  bool untilSeen_ = false;
  bool over_ = false;
  int exitCode_ = 0;
};

}  // namespace app
