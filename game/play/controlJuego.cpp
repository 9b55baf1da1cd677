/*
 * Sets up a level attempt and drives it frame by frame. Creation clears the shared flags, wires
 * the buttons, looks up the level's record, builds the map and takes the star thresholds and time
 * limit from the record; a level that is missing or fails to build goes back to the menu. Each
 * frame then handles a finished reward video, turns the rig, reads the aim while throwing is
 * allowed, and runs the countdown and tutorial videos when their flags are set. The flags tirar,
 * temporizador and final decide which of these steps run.
 */
#include "game/play/controlJuego.h"

#include <stdexcept>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/media/audio_output.h"
#include "engine/prefs/pref_store.h"
#include "game/state/controlMemoria.h"
#include "game/state/pref_keys.h"
#include "game/state/scene_names.h"
#include "game/state/tags.h"
#include "game/state/timer_text.h"

namespace game {

controlJuego::controlJuego() = default;
controlJuego::~controlJuego() = default;

void controlJuego::onCreate() {
  engine::PrefStore& prefs = world().prefs();
  // These flags live in the preference store, so without this reset a value left by the previous
  // attempt would act on this one.
  for (std::string_view key : {keys::kLevitar, keys::kTiro, keys::kVientoDerecha, keys::kVientoIzquierda,
                               keys::kMascara, keys::kAzafata, keys::kPausaAzafata, keys::kPublicidad}) {
    prefs.setInt(key, 0);
  }
  publicidad_ = prefs.slot(keys::kPublicidad);
  levitar_ = prefs.slot(keys::kLevitar);

  ads_ = std::make_unique<AdScript>(world(), world().ads());
  ads_->cargarReward();

  wireButtons();

  mapa = prefs.getInt(keys::kMapa);
  if (mapa == 0 && prefs.getInt(keys::kTutorial) == 0) {
    showWidget(fondoNegro, true);
    showWidget(videoTutorial, true);
    showWidget(soFondo, false);
    showWidget(soTutorial, true);
    // Holds play back behind the tutorial video: tirar stops aiming in onFrame(), while activo and
    // hecerTiro stop flight and launch in calcularTiro().
    tirar = false;
    activo = false;
    hecerTiro = false;
  }
  if (prefs.getInt(keys::kTutorial) == 1) {
    showWidget(videoPlayer, false);
    final = false;
  }

  const std::int32_t level = prefs.getInt(keys::kLevel);
  const std::optional<controlNivel> record = controlMemoria().nivel(mapa, level);
  if (!record) {
    abandon("the level table has no level " + std::to_string(mapa) + "-" + std::to_string(level));
    return;
  }
  try {
    controlMapa_.crearMapa(world(), mapa, level, mapas, pargela, *virusICamara, record->getsetPargela(),
                           record->getsetMascara());
  } catch (const std::exception& e) {
    abandon(e.what());
    return;
  }

  primero = record->getsetInfectado1();
  medio = record->getsetInfectado2();
  perfecto = record->getsetInfectado3();
  // Built a piece at a time: GCC 12 warns falsely (-Wrestrict) on "/" + number and on assigning "/".
  TotalInfectados.clear();
  TotalInfectados.push_back('/');
  TotalInfectados.append(std::to_string(perfecto));
  showInfected();

  tiempoMedio = record->getsetTiempo2();
  tiempoPerfecto = record->getsetTiempo3();
  // Both start from the same limit, but only cuentaAtras runs down; their difference is the time
  // taken, so a limit of 60 with 45 left gives 15.
  cuentaAtras = static_cast<float>(record->getsetTiempo1());
  tiempoTotal = static_cast<float>(record->getsetTiempo1());
  showCountdown();

  // Map 0 and the first two levels of map 1 leave their circles active; elsewhere they are
  // switched off and their handles kept in respawns.
  const bool keepsCircles = mapa == 0 || (mapa == 1 && (level == 1 || level == 2));
  if (!keepsCircles) {
    for (engine::SceneObject* circle : world().findByTag(tags::kCirculo)) {
      respawns.push_back(circle->handle());
      circle->setActive(false);
    }
  }
}

void controlJuego::abandon(const std::string& why) {
  world().log("level " + std::to_string(mapa) + "-" + std::to_string(world().prefs().getInt(keys::kLevel)) +
              " cannot be played (" + why + "); back to the menu");
  tirar = false;
  temporizador = false;
  setEnabled(false);
  world().loadScene(scenes::kMenu);
}

void controlJuego::wireButtons() {
  // Skips a button the scene did not supply. The listeners capture this, so they must not be
  // called after the controller is gone.
  auto wire = [this](const engine::Handle<engine::Button>& button, void (controlJuego::*handler)()) {
    if (button) button->addClickListener([this, handler] { (this->*handler)(); });
  };
  wire(pausa, &controlJuego::OnClickPausa);
  wire(exit, &controlJuego::OnClickExit);
  wire(play, &controlJuego::OnClickPlay);
  wire(restart, &controlJuego::OnClickRestart);
  wire(exitFinal, &controlJuego::OnClickExit);
  wire(playFinal, &controlJuego::OnClickNext);
  wire(restartFinal, &controlJuego::OnClickRestart);
  wire(nextVideo, &controlJuego::OnClickNextVideo);
  // Declining restarts like `restart`, but only while the offer stands.
  if (btnNoPublicidad) {
    btnNoPublicidad->addClickListener([this] {
      if (offerOpen()) OnClickRestart();
    });
  }
  wire(btnPublicidad, &controlJuego::OnClickPublicidad);
  wire(endVidio, &controlJuego::OnClickEndVideo);
}

void controlJuego::onFrame() {
  if (publicidad_.getInt() == 1) {
    // Cleared whatever the stage, so a flag meant for an earlier attempt is used up and cannot
    // resume this one later.
    world().prefs().setInt(keys::kPublicidad, 0);
    // The flag is the network's, shared by every scene that ever asked for a video: only the
    // attempt that is showing one resumes.
    if (secondLife_ == SecondLife::Watching) {
      // Leaving Watching before the routine starts keeps a second flag from starting another
      // resume.
      secondLife_ = SecondLife::Resuming;
      startRoutine(controlReanudar());
    }
  }
  turnRig();
  if (tirar && !attemptOver_) {
    touchAiming();
  } else {
    hideThrowPreview();
  }
  if (temporizador) levelCountdown();
  if (mapa == 0 && final) tutorialVideos();
}

void controlJuego::levelCountdown() {
  cuentaAtras -= static_cast<float>(world().frameSeconds());
  showCountdown();
  // Tests the rounded time, so the attempt can end with a fraction of a second left, such as 0.4.
  // The two flags are set before superadoFinal() so that the outcome sees a time-out.
  if (roundHalfAway(cuentaAtras) == 0) {
    vida = false;
    timedOut_ = true;
    superadoFinal();
  }
}

void controlJuego::showCountdown() {
  // Written again only when the second it shows changes: the frames between cost no formatting.
  const std::int64_t shown = countdownSeconds(cuentaAtras);
  // shownCountdown_ starts empty, so the first call writes the text even if the second shown is 0.
  if (!tiempo || shown == shownCountdown_) return;
  tiempo->text = countdownText(cuentaAtras);
  shownCountdown_ = shown;
}

void controlJuego::showInfected() {
  // TotalInfectados already holds the slash and the three-star count: 3 infected of 12 shows as
  // "3/12".
  if (infectados) infectados->text = std::to_string(controlInfectado) + TotalInfectados;
}

void controlJuego::cargarSonido(const std::string& so, float volume) {
  const engine::Vec3 at = camara ? camara->transform().position() : engine::Vec3{0, 0, 0};
  world().audio().playOneShot(so, at, volume);
}

engine::Routine controlJuego::controlAudio(float temps) {
  co_await engine::waitSeconds(temps);
  cargarSonido(soTos, 1);
}

void controlJuego::setLook(bool alive) {
  if (!virus) return;
  // Each level of the model is tested, so a virus without the expected children keeps its look.
  engine::SceneObject* looks = virus->child(0) ? virus->child(0)->child(0) : nullptr;
  if (!looks) return;
  if (engine::SceneObject* aliveLook = looks->child(0)) aliveLook->setActive(alive);
  if (engine::SceneObject* deadLook = looks->child(1)) deadLook->setActive(!alive);
}

void controlJuego::placeRig(engine::Vec3 worldPosition, engine::Vec3 cameraView) {
  if (virusICamara) virusICamara->transform().setPosition(worldPosition);
  // The flight moves the rig, not the virus, so the model is put back at the rig's origin. The
  // rotation is left alone, since turnRig() sets it from the slider each frame.
  if (virus) virus->transform().setLocalPosition({0, 0, 0});
  if (camara) camara->transform().setLocalPosition(cameraView);
}

}  // namespace game
