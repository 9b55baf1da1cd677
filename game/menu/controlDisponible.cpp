// The availability test of the shown skin: its price is a threshold on the total of stars, and
// a skin whose stars suffice must also have been unlocked. Stars are tested first.

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/prefs/pref_store.h"
#include "game/menu/controlMenu.h"
#include "game/state/pref_keys.h"

namespace game {

std::int32_t controlMenu::controlDisponible() {
  show(btnUnlock, false);
  show(noDisponible, false);
  engine::PrefStore& prefs = world().prefs();
  if (prefs.getInt(keys::kTotalEstrellas) < precio.at(static_cast<std::size_t>(controlBicho_))) return 1;
  if (prefs.getInt(keys::bichoComprado(controlBicho_)) != 1) return 2;
  if (bicho_) {
    if (engine::SceneObject* candado = bicho_->child(0)) candado->setActive(false);
  }
  return 0;
}

std::string controlMenu::mensajeNoDisponible() const {
  return "You need " + std::to_string(precio.at(static_cast<std::size_t>(controlBicho_)));
}

}  // namespace game
