// The timer is tested by its text with no decimals, so the spray is switched on again on every
// frame of the second-long window around 0 and each of those frames starts one more routine;
// the first routine to end switches the spray off and the later ones keep resetting the timer.
// Frames of no game time (the game paused) switch the spray on as usual but start no routine,
// so a pause inside the window cannot pile routines up.

#include "game/actors/controlFumigador.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/state/timer_text.h"

namespace game {

namespace {
constexpr float kCountdownSeconds = 5.0f;
constexpr float kSpraySeconds = 10.0f;
}  // namespace

void controlFumigador::onStart() {
  if (particle) particle->stop();
  temporizador = kCountdownSeconds;
}

void controlFumigador::onFrame() {
  const double frameSeconds = world().frameSeconds();
  temporizador -= static_cast<float>(frameSeconds);
  if (!readsZero(temporizador)) return;
  if (fumigador) fumigador->setActive(true);
  if (particle) particle->play();
  if (frameSeconds > 0) startRoutine(controlFumigator(kSpraySeconds));
}

engine::Routine controlFumigador::controlFumigator(float temps) {
  co_await engine::waitSeconds(temps);
  if (fumigador) fumigador->setActive(false);
  if (particle) particle->stop();
  temporizador = kCountdownSeconds;
}

}  // namespace game
