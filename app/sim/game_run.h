#pragma once
// One run of the game, as the window, `shot`, `sim` and the browser all make it: the session on
// a platform and a store, driven by a script one frame a step (or by the player), then the
// summary of the screen and the store written. The frame callback owns it: on the desktop a
// loop calls frame() until it returns false; in the browser the page's animation frame does,
// and the run finishes inside that frame, since the browser's loop never returns.

#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "app/frame_pump.h"
#include "app/save_watch.h"
#include "app/sim/game_session.h"
#include "app/sim/script.h"
#include "app/sim/script_runner.h"
#include "app/sim/sim_options.h"
#include "engine/platform/platform.h"
#include "engine/prefs/pref_store.h"

namespace app {

class GameRun {
 public:
  /// `store`, `platform`, `events` and `err` outlive the run. With `scripted`, `script` drives
  /// it at the options' fixed frame step (an empty script runs to --seconds, or ends at once);
  /// without, the player does until the platform quits. `afterFrame` draws (see GameSession).
  GameRun(const SimOptions& options, std::vector<ScriptCommand> script, bool scripted, engine::PrefStore& store,
          engine::Platform& platform, std::ostream* events, std::ostream& err, FramePump::AfterFrame afterFrame = {});

  /// Starts the first scene; false (exit code 2) when there is none.
  bool start();
  /// One frame; false once the run is over (it has not finished yet).
  bool frame();
  /// Reports the summary and writes the store, once; returns the exit code.
  int finish();
  /// start(), then frames on the platform's loop, then finish(). Returns the exit code where
  /// the loop returns (the desktop); in the browser the run finishes inside its last frame.
  int play();

  GameSession& session() { return *session_; }
  /// The time a script has run so far, in seconds (its fixed steps and a recording's frames);
  /// 0 when the player drives the run.
  double scriptSeconds() const { return runner_ ? runner_->elapsedSeconds() : 0.0; }
  /// Whether start() found the first scene.
  bool started() const { return started_; }

 private:
  std::ostream* err_;
  std::unique_ptr<GameSession> session_;
  std::unique_ptr<ScriptRunner> runner_;  ///< null when the player drives the run
  SaveWatch saveWatch_;
  std::optional<int> exitCode_;
  bool started_ = false;
  bool finished_ = false;
};

}  // namespace app
