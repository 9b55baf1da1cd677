/*
 * Drives a session frame by frame and settles the exit code of the run. A frame comes from the
 * script runner if there is one, else from the pump, and while the run goes on the save state is
 * looked at after it. When the run ends, its code is kept for finish() to return.
 */
#include "app/sim/game_run.h"

namespace app {

GameRun::GameRun(const SimOptions& options, std::vector<ScriptCommand> script, bool scripted, engine::PrefStore& store,
                 engine::Platform& platform, std::ostream* events, std::ostream& err, FramePump::AfterFrame afterFrame)
    : err_(&err),
      session_(std::make_unique<GameSession>(options, store, platform, events, std::move(afterFrame))),
      saveWatch_(store, err, [this](const std::string& line) { session_->world().log(line); }) {
  if (scripted) {
    runner_ = std::make_unique<ScriptRunner>(
        *session_, [&platform](engine::TouchEventKind kind, engine::Vec2 at) { platform.injectTouch(kind, at); },
        1.0 / options.fps, std::move(script), err);
  }
}

bool GameRun::start() {
  started_ = session_->start(*err_);
  if (started_) return true;
  exitCode_ = 2;
  return false;
}

bool GameRun::frame() {
  if (exitCode_) return false;
  if (runner_) {
    if (runner_->step()) {
      saveWatch_.afterFrame();
      return true;
    }
    exitCode_ = runner_->exitCode();
    return false;
  }
  if (session_->pump().frame()) {
    saveWatch_.afterFrame();
    return true;
  }
  exitCode_ = 0;
  return false;
}

int GameRun::finish() {
  if (!finished_) {
    finished_ = true;
    // The loop may end without frame() having set a code; that counts as success.
    if (!exitCode_) exitCode_ = 0;
    session_->emitSummary();
    session_->store().flush();
    saveWatch_.afterFlush();
  }
  return *exitCode_;
}

int GameRun::play() {
  if (!start()) return *exitCode_;
  session_->platform().runLoop([this] {
    if (frame()) return true;
    finish();
    return false;
  });
  // When finish() has already run inside the loop, this second call just returns the code.
  return finish();
}

}  // namespace app
