// Pause, restart, exit, next level and the second life paid by a rewarded video.

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/media/haptics.h"
#include "engine/prefs/pref_store.h"
#include "game/play/controlJuego.h"
#include "game/state/pref_keys.h"
#include "game/state/scene_names.h"

namespace game {

// The panel is shown at once, but time stops only when controlPausa() has waited 0.3 seconds.
void controlJuego::OnClickPausa() {
  world().haptics().pulse();
  cargarSonido(soBoton, 1);
  showWidget(mostraPausa, true);
  showWidget(panel, true);
  startRoutine(controlPausa());
}

void controlJuego::OnClickPlay() {
  world().haptics().pulse();
  cargarSonido(soBoton, 0.5f);
  showWidget(panel, false);
  showWidget(mostraPausa, false);
  world().setTimeScale(1);
}

void controlJuego::OnClickRestart() {
  world().haptics().pulse();
  cargarSonido(soBoton, 0.5f);
  // A pause leaves the time scale at 0, so it is put back to 1 before the load.
  world().setTimeScale(1);
  world().loadScene(scenes::kJoc);
}

void controlJuego::OnClickExit() {
  world().haptics().pulse();
  showWidget(cargar, true);
  cargarSonido(soBoton, 1);
  world().setTimeScale(1);
  world().loadScene(scenes::kMenu);
}

void controlJuego::OnClickNext() {
  world().haptics().pulse();
  cargarSonido(soBoton, 0.5f);
  engine::PrefStore& prefs = world().prefs();
  // The level is stored before the load, so the new scene starts with the raised number. No upper
  // bound is tested here.
  prefs.setInt(keys::kLevel, prefs.getInt(keys::kLevel) + 1);
  world().loadScene(scenes::kJoc);
}

// Moves the state to Loading before the routine starts, which is the one state OnClickReturn()
// accepts.
void controlJuego::OnClickPublicidad() {
  if (!offerOpen()) return;
  world().haptics().pulse();
  secondLife_ = SecondLife::Loading;
  startRoutine(controlReproducir());
}

// Back from "Loading" to the offer; the resume count cannot be undone.
void controlJuego::OnClickReturn() {
  if (secondLife_ != SecondLife::Loading) return;
  world().haptics().pulse();
  secondLife_ = SecondLife::Offered;
  showWidget(reEmpieza, false);
  showWidget(publicidad, true);
}

engine::Routine controlJuego::controlPausa() {
  co_await engine::waitSeconds(0.3);
  world().setTimeScale(0);
}

// Tries to show the video; if none starts, the offer returns after two seconds with the wifi
// notice. A null ads_ is handled like a video that did not start.
engine::Routine controlJuego::controlReproducir() {
  // Each press takes its own number, so that an older wait can tell it was replaced. Press, go
  // back and press again: the first routine wakes with 1, finds 2 and quits, leaving the result to
  // the second.
  const std::uint32_t request = ++videoRequest_;
  showWidget(publicidad, false);
  if (reEmpexarTexto) reEmpexarTexto->text = "Loading";
  showWidget(volver, true);
  showWidget(reEmpieza, true);
  showWidget(soFondo, false);
  if (ads_ && ads_->MostrarVidio()) {
    secondLife_ = SecondLife::Watching;
    showWidget(wifi, false);  // the offer it spoke of has been taken
    co_return;
  }
  co_await engine::waitSeconds(2);
  // Back and a new press of Watch meanwhile keep the offer; anything else has moved on.
  const bool stillOffering = secondLife_ == SecondLife::Loading || secondLife_ == SecondLife::Offered;
  if (request != videoRequest_ || !stillOffering) co_return;
  secondLife_ = SecondLife::Offered;
  showWidget(publicidad, true);
  showWidget(reEmpieza, false);
  showWidget(wifi, true);
}

// Resumes the same attempt after a three-second countdown, from the last stored landing point.
// controlInfectado is not reset, so the people already counted still count.
engine::Routine controlJuego::controlReanudar() {
  showWidget(publicidad, false);
  showWidget(reEmpieza, true);
  if (reEmpexarTexto) reEmpexarTexto->text = "PLAY IN 3";
  showWidget(volver, false);
  const engine::PrefStore& prefs = world().prefs();
  placeRig({prefs.getFloat(keys::kXpos) - 1, prefs.getFloat(keys::kYpos), prefs.getFloat(keys::kZpos)}, kChaseView);
  setLook(true);
  co_await engine::waitSeconds(1);
  if (reEmpexarTexto) reEmpexarTexto->text = "PLAY IN 2";
  co_await engine::waitSeconds(1);
  if (reEmpexarTexto) reEmpexarTexto->text = "PLAY IN 1";
  co_await engine::waitSeconds(1);
  showWidget(soFondo, true);
  showWidget(reEmpieza, false);
  X = 0;
  Y = 0;
  Z = 0;
  world().prefs().setInt(keys::kTiro, 0);
  // A loss leaves kLevitar at 2. It must be back at 0 by the time mort is raised below, or the
  // next physics tick would take the old loss for a new one.
  world().prefs().setInt(keys::kLevitar, 0);
  hecerTiro = false;
  activo = true;
  temporizador = true;
  cambiarCaida = true;
  mort = true;
  // Cleared only after the countdown, so the second life stays marked as in progress until play is
  // running again.
  secondLife_ = SecondLife::None;
}

}  // namespace game
