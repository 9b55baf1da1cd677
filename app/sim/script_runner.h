#pragma once

#include <functional>
#include <ostream>
#include <vector>

#include "app/sim/game_session.h"
#include "app/sim/script.h"

namespace app {

/// Carries out a script as a player's input on a session's platform, one frame at a time:
/// touches go in through `inject` (seen on the next frame) and time is counted at
/// `frameSeconds` a frame. The same script gives the same run on any platform whose clock
/// steps by that much.
class ScriptRunner {
 public:
  using InjectTouch = std::function<void(engine::TouchEventKind kind, engine::Vec2 positionPx)>;

  ScriptRunner(GameSession& session, InjectTouch inject, double frameSeconds);

  /// Runs `script`, then frames on until --seconds when it is given. Returns the exit code:
  /// 0 done (also when the player quits), 2 a script line that cannot be carried out, 3 an
  /// `until` that timed out; `err` gets the reason.
  int run(const std::vector<ScriptCommand>& script, std::ostream& err);
  /// Seconds of game time counted so far.
  double elapsedSeconds() const { return elapsedSeconds_; }

 private:
  class Stop {};  ///< the time given by --seconds is up, or the player quit

  void execute(const ScriptCommand& command);
  void frame();
  void frames(int count);
  void runUntil(const ScriptCommand& command);
  engine::Vec2 widgetPoint(const ScriptCommand& command);

  GameSession* session_;
  InjectTouch inject_;
  double frameSeconds_;
  double elapsedSeconds_ = 0;
};

}  // namespace app
