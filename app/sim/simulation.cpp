/*
 * Ties a headless platform and a game session into one run with its own lifetime.
 */
#include "app/sim/simulation.h"

#include "app/sim/script_runner.h"

namespace app {

// Members are built in the order they are declared, so the platform exists by the time the session
// is given a reference to it.
Simulation::Simulation(const SimOptions& options, engine::PrefStore& store, std::ostream& out)
    : platform_(std::make_unique<engine::HeadlessPlatform>(engine::HeadlessPlatformDef{
          .screenSizePx = options.screenSizePx, .frameSeconds = 1.0 / options.fps, .safeAreaPx = options.safeAreaPx})),
      session_(std::make_unique<GameSession>(options, store, *platform_, &out)) {}

// The session goes first because it was built on the platform.
Simulation::~Simulation() {
  session_.reset();
  platform_.reset();
}

int Simulation::run(const std::vector<ScriptCommand>& script, std::ostream& err) {
  // A failed start ends here, before any summary is printed.
  if (!session_->start(err)) return 2;
  engine::HeadlessPlatform* platform = platform_.get();
  ScriptRunner runner(
      *session_, [platform](engine::TouchEventKind kind, engine::Vec2 at) { platform->pushTouch(kind, at); },
      platform_->frameSeconds());
  const int code = runner.run(script, err);
  session_->emitSummary();
  session_->store().flush();
  return code;
}

}  // namespace app
