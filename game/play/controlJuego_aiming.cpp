// Aiming and launch: the direction slider turns the rig, a one-finger drag sets the force and
// the sideways speed by the digits of its lengths, and the physics tick makes the launch and
// each step of the flight.

#include <algorithm>
#include <string>

#include "engine/core/event_stream.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/prefs/pref_store.h"
#include "engine/ui/ui_system.h"
#include "game/play/controlJuego.h"
#include "game/state/pref_keys.h"
#include "game/state/timer_text.h"

namespace game {

namespace {

float digit(char c) {
  return static_cast<float>(c - '0');
}

/// The number written by the first two characters of `text` ("-3" reads -3, "34" reads 34).
float firstTwo(const std::string& text) {
  return static_cast<float>(std::stoi(text.substr(0, 2)));
}

}  // namespace

// The lengths are written as text and read back digit by digit, as the game always has: the
// force moves in tenths per ten pixels from 100 px and jumps to 10 at four digits.
float controlJuego::calcularFuerza(float fuerza) {
  const std::string text = std::to_string(roundHalfAway(fuerza));
  if (text.find('-') != std::string::npos) return 0;
  if (text.size() <= 2) return 0;
  if (text.size() == 3) return digit(text[1]) / 10.0f + digit(text[0]);
  return std::min(10.0f, static_cast<float>(std::stoi(text.substr(2, 2))) / 10.0f + firstTwo(text));
}

float controlJuego::calcularDireccion(float fuerza) {
  const std::string text = std::to_string(roundHalfAway(fuerza));
  if (text.find('-') != std::string::npos) {
    if (text.size() == 2) return 0;
    if (text.size() == 3) return -0.5f;
    if (text.size() == 4) return firstTwo(text) + digit(text[2]) / -10.0f;
    return -10;
  }
  if (text.size() == 1) return 0;
  if (text.size() == 2) return 0.3f;
  if (text.size() == 3) return digit(text[1]) / 10.0f + digit(text[0]);
  return 10;
}

void controlJuego::turnRig() {
  if (!virusICamara || !direccionCamara) return;
  virusICamara->transform().setRotation(engine::eulerDegrees(0, direccionCamara->value(), 0));
}

void controlJuego::touchAiming() {
  const engine::TouchInput& input = world().input();
  if (input.touchCount() != 1) {
    hideThrowPreview();
    return;
  }
  const engine::Touch& touch = input.touch(0);
  if (touch.phase == engine::TouchPhase::Began) touchOnSecondLife_ = onSecondLifePanels(touch.positionPx);
  // A touch on the second-life panels is theirs, and while a video is awaited or shown the
  // whole screen is the video's.
  const bool notAThrow =
      touchOnSecondLife_ || secondLife_ == SecondLife::Loading || secondLife_ == SecondLife::Watching;
  if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Cancelled) {
    touchOnSecondLife_ = false;
  }
  if (notAThrow) {
    hideThrowPreview();
    return;
  }
  // Lengths are read in layout pixels, so that the same share of any screen throws the same.
  const engine::Vec2 at = touch.positionPx / world().ui().layout().scale();
  switch (touch.phase) {
    case engine::TouchPhase::Began:
      beganTemporalX = at.x;
      beganTemporalY = at.y;
      break;
    case engine::TouchPhase::Moved:
      if (fuerza) fuerza->setValue(calcularFuerza(at.y - beganTemporalY));
      showThrowPreview(at);
      break;
    case engine::TouchPhase::Ended:
      hideThrowPreview();
      if (fuerza) fuerza->setValue(calcularFuerza(at.y - beganTemporalY));
      beganX = beganTemporalX;
      beganY = beganTemporalY;
      endedX = at.x;
      endedY = at.y;
      hecerTiro = true;
      temporizador = true;
      cambiarCaida = false;
      break;
    case engine::TouchPhase::Stationary: break;
    case engine::TouchPhase::Cancelled: hideThrowPreview(); break;
  }
}

bool controlJuego::onSecondLifePanels(engine::Vec2 screenPx) const {
  const engine::Widget* hit = world().ui().hitTest(screenPx);
  if (!hit) return false;
  for (const engine::SceneObject* o = &hit->object(); o != nullptr; o = o->parent()) {
    if ((publicidad && o == &publicidad->object()) || (reEmpieza && o == &reEmpieza->object())) return true;
  }
  return false;
}

void controlJuego::calcularTiro() {
  engine::PrefStore& prefs = world().prefs();
  if (hecerTiro) {
    Z = beganX - endedX;
    X = endedY - beganY;
    if (!(X > 0) || calcularFuerza(X) == 0) {
      hecerTiro = true;
      tirar = true;
      activo = false;
      return;
    }
    activo = true;
    if (empezar) empezar->object().setActive(false);
    X = calcularFuerza(X) * kSpeedPerForce;
    Z = calcularDireccion(Z) * kSpeedPerSideways;
    Y = X;
    prefs.setInt(keys::kTiro, 1);
    cargarSonido(soTirar, 1);
    hecerTiro = false;
    tirar = false;
    prefs.setInt(keys::kLevitar, 0);
    world().events().emit(
        "launch", {{"X", static_cast<double>(X)}, {"Y", static_cast<double>(Y)}, {"Z", static_cast<double>(Z)}});
  }
  if (!activo) return;
  // The velocity changes once per physics tick, unscaled by the step: the levels were laid out
  // at this step.
  if (cambiarCaida) {
    Y -= kSlowFallPerTick;
  } else {
    Y -= kFallPerTick;
    if (prefs.getInt(keys::kVientoDerecha) == 1) Z += kWindPerTick;
    if (prefs.getInt(keys::kVientoIzquierda) == 1) Z -= kWindPerTick;
  }
  world().log("Tirar");
  if (virusICamara) {
    const auto step = static_cast<float>(engine::World::physicsStepSeconds());
    virusICamara->transform().translate(engine::Vec3{X, Y, Z} * step, engine::Space::Self);
  }
}

}  // namespace game
