#pragma once

#include <memory>
#include <ostream>
#include <vector>

#include "app/sim/game_session.h"
#include "app/sim/script.h"
#include "app/sim/sim_options.h"
#include "engine/core/world.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/prefs/pref_store.h"

namespace app {

/// One headless run of the game: a GameSession on the headless platform, its event stream
/// printed as JSON lines, driven by a script at the fixed frame step.
class Simulation {
 public:
  Simulation(const SimOptions& options, engine::PrefStore& store, std::ostream& out);
  Simulation(const Simulation&) = delete;
  Simulation& operator=(const Simulation&) = delete;
  ~Simulation();

  /// Starts the first scene, runs the script (and on to --seconds), prints the summary.
  /// Returns the exit code; `err` gets the reason of a non-zero one.
  int run(const std::vector<ScriptCommand>& script, std::ostream& err);

  engine::World& world() { return session_->world(); }

 private:
  std::unique_ptr<engine::HeadlessPlatform> platform_;
  std::unique_ptr<GameSession> session_;
};

}  // namespace app
