// Pause, restart, exit, next level and the second life paid by a rewarded video.

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/media/haptics.h"
#include "engine/prefs/pref_store.h"
#include "game/play/controlJuego.h"
#include "game/state/pref_keys.h"

namespace game {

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
  world().setTimeScale(1);
  world().loadScene("Joc");
}

void controlJuego::OnClickExit() {
  world().haptics().pulse();
  showWidget(cargar, true);
  cargarSonido(soBoton, 1);
  world().setTimeScale(1);
  world().loadScene("Menu");
}

void controlJuego::OnClickNext() {
  world().haptics().pulse();
  cargarSonido(soBoton, 0.5f);
  engine::PrefStore& prefs = world().prefs();
  prefs.setInt(keys::kLevel, prefs.getInt(keys::kLevel) + 1);
  world().loadScene("Joc");
}

void controlJuego::OnClickPublicidad() {
  world().haptics().pulse();
  startRoutine(controlReproducir());
}

void controlJuego::OnClickReturn() {
  world().haptics().pulse();
  showWidget(reEmpieza, false);
  showWidget(publicidad, true);
}

engine::Routine controlJuego::controlPausa() {
  co_await engine::waitSeconds(0.3);
  world().setTimeScale(0);
}

engine::Routine controlJuego::controlReproducir() {
  showWidget(publicidad, false);
  if (reEmpexarTexto) reEmpexarTexto->text = "Loading";
  showWidget(reEmpieza, true);
  showWidget(soFondo, false);
  if (ads_ && ads_->MostrarVidio()) co_return;
  co_await engine::waitSeconds(2);
  showWidget(publicidad, true);
  showWidget(reEmpieza, false);
  showWidget(wifi, true);
}

engine::Routine controlJuego::controlReanudar() {
  showWidget(publicidad, false);
  showWidget(reEmpieza, true);
  if (reEmpexarTexto) reEmpexarTexto->text = "PLAY IN 3";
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
  world().prefs().setInt(keys::kLevitar, 0);
  hecerTiro = false;
  activo = true;
  temporizador = true;
  cambiarCaida = true;
  mort = true;
}

}  // namespace game
