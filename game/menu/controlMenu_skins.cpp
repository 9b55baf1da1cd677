// The skin carousel of the title screen and the unlocking of skins. A switch starts two timed
// routines: the leaving copy is destroyed kLeaveSeconds later, and the arriving copy settles
// (arrows back, "folti boing boing", availability outcome) kArriveSeconds later. The arrows stay
// hidden in between, so switches never overlap; a Play pressed meanwhile waits for the end.

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/media/animator.h"
#include "engine/media/haptics.h"
#include "engine/prefs/pref_store.h"
#include "game/menu/controlMenu.h"
#include "game/state/pref_keys.h"

namespace game {

namespace {

constexpr const char* kSaleTrasSiguiente = "anim menu esquerra";
constexpr const char* kLlegaTrasSiguiente = "anim menu dreta";
constexpr const char* kSaleTrasAnterior = "anim menu revserse dreta";
constexpr const char* kLlegaTrasAnterior = "nova anim";
constexpr const char* kAsentado = "folti boing boing";

}  // namespace

// Wraps a step of one past either end: with 5 skins, -1 becomes 4 and 5 becomes 0. A larger
// overshoot would come back unchanged, which copiarBicho() answers by making no copy.
std::int32_t controlMenu::mostrarBicho(std::int32_t nBicho) const {
  const auto total = static_cast<std::int32_t>(bichos.size());
  if (nBicho == -1) return total - 1;
  if (nBicho == total) return 0;
  return nBicho;
}

void controlMenu::mostrarSeleccionado() {
  if (seleccionado) seleccionado->text = std::to_string(controlBicho_ + 1) + "/" + std::to_string(bichos.size());
}

void controlMenu::copiarBicho() {
  // Emptied first, so an index outside the list leaves no current copy rather than the handle of
  // the leaving one.
  bicho_ = {};
  if (controlBicho_ < 0 || static_cast<std::size_t>(controlBicho_) >= bichos.size()) return;
  bicho_ = world().instantiate(bichos[static_cast<std::size_t>(controlBicho_)]).handle();
}

void controlMenu::animar(const engine::ObjectHandle& copia, const char* state) {
  if (!copia) return;
  if (auto* animator = copia->get<engine::Animator>()) animator->play(state, 0, 0);
}

void controlMenu::OnClickDerecha() {
  cambiarBicho(+1, kSaleTrasSiguiente, kLlegaTrasSiguiente);
}

void controlMenu::OnClickIzquierda() {
  cambiarBicho(-1, kSaleTrasAnterior, kLlegaTrasAnterior);
}

void controlMenu::cambiarBicho(std::int32_t paso, const char* saliendo, const char* llegando) {
  animar(bicho_, saliendo);
  // The routine takes the handle by value and so keeps hold of the leaving copy after
  // copiarBicho() points bicho_ at the next one. This call and the leaving animation must
  // therefore stay ahead of copiarBicho().
  startRoutine(eliminarBicho(bicho_));
  controlBicho_ = mostrarBicho(controlBicho_ + paso);
  mostrarSeleccionado();
  cargarSonido(soGiro, 1);
  copiarBicho();
  // Raised once per switch; cargarAnimacionBicho() lowers it again after its wait, so the two must
  // stay paired.
  ++cambiosEnCurso_;
  startRoutine(cargarAnimacionBicho(bicho_));
  animar(bicho_, llegando);
  // The result is dropped here; the call made when the copy settles picks what is shown.
  controlDisponible();
}

engine::Routine controlMenu::eliminarBicho(engine::ObjectHandle copia) {
  show(butonDerecha, false);
  show(butonIzquierda, false);
  co_await engine::waitSeconds(kLeaveSeconds);
  if (copia) world().destroy(*copia);
}

engine::Routine controlMenu::cargarAnimacionBicho(engine::ObjectHandle copia) {
  co_await engine::waitSeconds(kArriveSeconds);
  --cambiosEnCurso_;
  show(butonDerecha, true);
  show(butonIzquierda, true);
  animar(copia, kAsentado);
  switch (controlDisponible()) {
    case 2: show(btnUnlock, true); break;
    case 1:
      show(noDisponible, true);
      if (noDisponible) noDisponible->text = mensajeNoDisponible();
      break;
    default: show(btnUnlock, false); break;
  }
  // Runs last, after the outcome widgets are set. The flag is cleared before the call, so one
  // waiting press starts play once.
  if (playPendiente_ && !cambiando()) {
    playPendiente_ = false;
    OnClickPlay();
  }
}

void controlMenu::OnClickUnlock() {
  world().haptics().pulse();
  cargarSonido(soBoom, 1);
  if (bicho_) {
    // Children are found by position: 0 is the lock, 1 the explosion, so the skin templates must
    // keep that order.
    if (engine::SceneObject* candado = bicho_->child(0)) candado->setActive(false);
    if (engine::SceneObject* explosion = bicho_->child(1)) explosion->setActive(true);
  }
  // The purchase is stored under the skin's index, so reordering bichos would move purchases to
  // other skins.
  world().prefs().setInt(keys::bichoComprado(controlBicho_), 1);
  show(btnUnlock, false);
}

}  // namespace game
