#pragma once
// The ceiling fumigator: after a 5-second countdown it switches its spray on for 10 seconds,
// then off again, and so on. Its own object stays active; the spray object is `fumigador`.

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/media/particle_system.h"

namespace game {

class controlFumigador : public engine::Behaviour {
 public:
  engine::ObjectHandle fumigador;                    ///< the spray, active while spraying
  engine::Handle<engine::ParticleSystem> particle;  ///< the visible spray

  /// Ends a spray after `temps` seconds of game time.
  engine::Routine controlFumigator(float temps);

  float timer() const { return temporizador; }

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  float temporizador = 0;
};

}  // namespace game
