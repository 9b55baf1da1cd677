// Shot resolution: the physics tick polls what the virus's contacts wrote to the store and
// answers with the landing step, the mask countdown, the attendant view and the departure
// step. A launch from a perch runs over three ticks: the launch (still perched), the departure
// step (back at the landing point, chase view), then free flight.

#include <string>

#include "engine/core/event_stream.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/media/animator.h"
#include "engine/prefs/pref_store.h"
#include "game/actors/contolPlayer.h"
#include "game/play/controlJuego.h"
#include "game/state/pref_keys.h"
#include "game/state/timer_text.h"

namespace game {

namespace {

engine::Vec3 landingPoint(const engine::PrefStore& prefs) {
  return {prefs.getFloat(keys::kXpos), prefs.getFloat(keys::kYpos), prefs.getFloat(keys::kZpos)};
}

// Gives null both for an unset widget and for one without an Animator, so callers need a single
// test. The template keyword is required because the widget's type is a template parameter.
engine::Animator* animatorOf(const auto& widget) {
  return widget ? widget->object().template get<engine::Animator>() : nullptr;
}

}  // namespace

// Acts on the flight state once per tick: 2 is a loss, 1 is perched and 0 is in the air. The
// landing and departure steps each run once per perch because transportar and reset guard them.
void controlJuego::onPhysics() {
  if (attemptOver_) return;  // behind the end panel nothing flies, lands or is lost
  engine::PrefStore& prefs = world().prefs();
  switch (levitar_.getInt()) {
    case 2:
      if (mort) {
        // The loss is reported first, so that the lost event comes before the outcome it leads to.
        reportLoss();
        superadoFinal();
      }
      break;
    case 1:
      calcularTiro();
      if (transportar) landingStep();
      if (prefs.getInt(keys::kMascara) == 1) maskCountdown();
      if (prefs.getInt(keys::kAzafata) == 1 && enAzafata) attendantView();
      break;
    case 0:
      calcularTiro();
      if (reset) departureStep();
      break;
    default: break;
  }
}

// Runs on the first perched tick: levels the controls, moves the rig to the stored point in aim
// view, counts the person and allows the next throw.
void controlJuego::landingStep() {
  engine::PrefStore& prefs = world().prefs();
  prefs.setInt(keys::kPausaAzafata, 0);
  unInfectado = true;
  activo = false;
  if (direccionCamara) direccionCamara->setValue(0);
  if (fuerza) fuerza->setValue(0);
  placeRig(landingPoint(prefs), kAimView);

  // A masked landing does not count, even with kContar at 1; it leads to the countdown instead.
  const bool masked = prefs.getInt(keys::kMascara) == 1;
  const bool counted = !masked && prefs.getInt(keys::kContar) == 1;
  if (counted) {
    startRoutine(controlAudio(0.5f));
    cargarSonido(soInfectado, 1);
    ++controlInfectado;
    showInfected();
  }
  // Lowering transportar stops this step from repeating while perched, and raising reset arms
  // departureStep(), which swaps the two back.
  transportar = false;
  reset = true;
  tirar = true;

  const char* tag = masked ? "Mascara" : prefs.getInt(keys::kAzafata) == 1 ? "Azafata" : "Pargela";
  std::vector<engine::EventField> fields{{"tag", std::string(tag)}, {"counted", counted}};
  if (const contolPlayer* player = playerScript(); player && player->lastLanding()) {
    fields.push_back({"person", player->lastLanding()->person});
    fields.push_back({"seat", std::int64_t{player->lastLanding()->seat}});
  }
  world().events().emit("land", std::move(fields));

  // Tested after the land event is sent, so listeners get the winning landing before the outcome.
  // The count grows by one at a time, so equality cannot skip the target.
  if (controlInfectado == perfecto) completion();
}

// Runs on every tick spent on a masked perch. The time left is rounded for display and zero is the
// loss, so from 5 the virus is lost once less than 0.5 remains, after about 4.5 seconds.
void controlJuego::maskCountdown() {
  if (tiktak) {
    cargarSonido(soTikTak, 1);
    tiktak = false;
  }
  engine::Animator* labelAnimator = animatorOf(tiempoMascara);
  engine::Animator* bloodAnimator = animatorOf(sangre);
  // While the clock is stopped the time left is kept and both animators freeze; animacionMascara
  // remembers to switch them on again when it resumes.
  if (!temporizador) {
    if (labelAnimator) labelAnimator->setEnabled(false);
    if (bloodAnimator) bloodAnimator->setEnabled(false);
    animacionMascara = true;
    return;
  }
  showWidget(tiempoMascara, true);
  showWidget(sangre, true);
  cuentaAtrasMascara -= static_cast<float>(engine::World::physicsStepSeconds());
  if (animacionMascara) {
    if (labelAnimator) labelAnimator->setEnabled(true);
    if (bloodAnimator) bloodAnimator->setEnabled(true);
    animacionMascara = false;
  }
  const std::int64_t shown = roundHalfAway(cuentaAtrasMascara);
  if (shown == 0) {
    // The loss is only written here; onPhysics() acts on it at a later tick, and lostToMask_
    // carries the cause to reportLoss().
    world().prefs().setInt(keys::kLevitar, 2);
    lostToMask_ = true;
    tiktak = true;
    return;
  }
  const std::string text = std::to_string(shown);
  // The text changes once per second, so comparing it restarts the beat then and not on every
  // tick.
  if (tiempoMascara && tiempoMascara->text != text) {
    tiempoMascara->text = text;
    if (labelAnimator) labelAnimator->play("control mort mascara", 0, 0);
  }
}

const contolPlayer* controlJuego::playerScript() const {
  return virus ? virus->get<contolPlayer>() : nullptr;
}

void controlJuego::reportLoss() {
  std::vector<engine::EventField> fields;
  if (lostToMask_) {
    fields.push_back({"cause", std::string("mask")});
  } else if (const contolPlayer* player = playerScript(); player && player->lastLoss()) {
    fields.push_back({"cause", player->lastLoss()->cause});
    fields.push_back({"object", player->lastLoss()->object});
  }
  // Cleared after use, or a loss in the second life would be blamed on the mask again.
  lostToMask_ = false;
  world().events().emit("lost", std::move(fields));
}

void controlJuego::attendantView() {
  if (camara) camara->transform().setLocalPosition(kAttendantView);
  // Makes the camera move once per perch; departureStep() raises the flag again.
  enAzafata = false;
}

// First tick after leaving a perch: frees the rig, clears the attendant and mask marks of the
// place left behind, and refills the countdown to 5 for the next masked landing.
void controlJuego::departureStep() {
  engine::PrefStore& prefs = world().prefs();
  tiktak = true;
  if (virusICamara) virusICamara->setParent(nullptr, true);
  if (prefs.getInt(keys::kAzafata) == 1) {
    prefs.setInt(keys::kAzafata, 0);
    prefs.setInt(keys::kPausaAzafata, 1);
    enAzafata = true;
  }
  if (!cambiarCaida) placeRig(landingPoint(prefs), kChaseView);
  if (prefs.getInt(keys::kMascara) == 1) {
    showWidget(tiempoMascara, false);
    if (tiempoMascara) tiempoMascara->text.clear();  // so the next countdown's first second beats too
    showWidget(sangre, false);
    cuentaAtrasMascara = 5;
    prefs.setInt(keys::kMascara, 0);
  }
  transportar = true;
  reset = false;
}

}  // namespace game
