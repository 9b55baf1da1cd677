#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/frame_pump.h"
#include "app/sim/script.h"
#include "app/sim/sim_options.h"
#include "engine/ads/ad_network.h"
#include "engine/core/world.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/prefs/pref_store.h"

namespace app {

/// The scene a run starts in when none is named.
inline constexpr const char* kFirstScene = "Joc";

/// One headless run of the game: the world on the headless platform with the advertising
/// stand-in, its event stream printed as JSON lines, driven by a script.
class Simulation {
 public:
  Simulation(const SimOptions& options, engine::PrefStore& store, std::ostream& out);
  Simulation(const Simulation&) = delete;
  Simulation& operator=(const Simulation&) = delete;
  ~Simulation();

  /// Starts the first scene, runs the script (and on to --seconds), prints the summary.
  /// Returns the exit code; `err` gets the reason of a non-zero one.
  int run(const std::vector<ScriptCommand>& script, std::ostream& err);

  engine::World& world() { return *world_; }

 private:
  class Stop {};  ///< thrown when the time given by --seconds is up

  void execute(const ScriptCommand& command);
  void frame();
  void frames(int count);
  void touch(engine::TouchEventKind kind, engine::Vec2 positionPx);
  void runUntil(const ScriptCommand& command);
  engine::Vec2 widgetPoint(const ScriptCommand& command);
  void emitSummary();

  SimOptions options_;
  engine::PrefStore* store_;
  std::unique_ptr<engine::AdNetwork> ads_;
  std::unique_ptr<engine::HeadlessPlatform> platform_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<FramePump> pump_;
  double frameSeconds_;
  double elapsedSeconds_ = 0;
};

}  // namespace app
