#pragma once

#include <memory>
#include <ostream>

#include "app/frame_pump.h"
#include "app/sim/sim_options.h"
#include "engine/ads/ad_network.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/prefs/pref_store.h"
#include "engine/ui/ad_overlay.h"

namespace app {

/// The game on one platform, as `sim`, the window and `shot` all run it: the advertising
/// stand-in with its video overlay, a world with the game's scenes whose event stream is printed
/// as JSON lines when `events` is given, saved-progress writes reported as "key" events, and the
/// frame pump.
class GameSession {
 public:
  /// `store`, `platform` and `events` outlive the session. `afterFrame` runs after each world
  /// frame, once the video overlay is in step with the network, before the platform presents it.
  GameSession(const SimOptions& options, engine::PrefStore& store, engine::Platform& platform, std::ostream* events,
              FramePump::AfterFrame afterFrame = {});
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;
  ~GameSession();

  /// Writes the --set keys, then "Mapa" and "Level", and starts the first scene. False, with
  /// the reason in `err`, when there is no such scene.
  bool start(std::ostream& err);
  /// Reports the "summary" event: the scene, the time scale, the shown widgets and texts.
  void emitSummary();

  const SimOptions& options() const { return options_; }
  engine::World& world() { return *world_; }
  engine::AdNetwork& ads() { return *ads_; }
  engine::Platform& platform() { return *platform_; }
  FramePump& pump() { return *pump_; }
  engine::PrefStore& store() { return *store_; }

 private:
  SimOptions options_;
  engine::PrefStore* store_;
  engine::Platform* platform_;
  std::unique_ptr<engine::AdNetwork> ads_;
  std::unique_ptr<engine::World> world_;
  engine::AdOverlay overlay_;
  std::unique_ptr<FramePump> pump_;
  bool backupDue_ = false;  ///< a level's outcome came this frame
};

}  // namespace app
