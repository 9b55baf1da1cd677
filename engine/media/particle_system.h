#pragma once

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/ui/colour.h"

namespace engine {

/// How an emitter's particles look, for the renderer. Distances are world units.
struct ParticleLook {
  Colour colour{};
  float ratePerSecond = 20;   ///< particles emitted per second while playing
  float lifetimeSeconds = 1;  ///< how long each particle lives
  float speed = 1;            ///< initial speed, units per second
  float spreadDegrees = 30;   ///< cone half-angle about the object's up axis
  float size = 0.1f;          ///< particle diameter
  float streakLength = 0;     ///< above 0: each particle is drawn as a streak this much longer, along its flight
};

struct ParticleDef {
  ParticleLook look{};
  bool playOnEnable = false;  ///< starts each time the emitter becomes active and enabled
};

/// A particle emitter at its object. Headless it simulates no particles; it only knows whether
/// it emits. It emits only while active and enabled: hiding or disabling it stops it.
class ParticleSystem : public Component {
 public:
  explicit ParticleSystem(ParticleDef def = {}) : look(def.look), playOnEnable(def.playOnEnable) {}

  ParticleLook look;
  bool playOnEnable;

  /// Starts emitting; ignored while not active and enabled.
  void play() { playing_ = isActiveAndEnabled(); }
  void stop() { playing_ = false; }
  bool isPlaying() const { return playing_; }

 protected:
  /// An emitter added to a live object changes what is live.
  void onEnable() override { playing_ = playOnEnable; }
  void onDisable() override { playing_ = false; }

 private:
  bool playing_ = false;
};

}  // namespace engine
