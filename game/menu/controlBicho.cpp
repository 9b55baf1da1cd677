/*
 * Reads the stored skin index once at creation and places that template under this object, falling
 * back to skin 0.
 */
#include "game/menu/controlBicho.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/prefs/pref_store.h"
#include "game/state/pref_keys.h"

namespace game {

void controlBicho::onCreate() {
  // Skin 0 is the fallback below, so an empty list has to leave before it is indexed.
  if (bicho.empty()) return;
  const std::int32_t stored = world().prefs().getInt(keys::kBicho);
  std::size_t index = 0;
  // With 5 skins, 0 to 4 are taken as stored, while -1 or 5 is logged and gives skin 0.
  if (stored >= 0 && static_cast<std::size_t>(stored) < bicho.size()) {
    index = static_cast<std::size_t>(stored);
  } else {
    world().log("controlBicho: skin " + std::to_string(stored) + " is not among the " + std::to_string(bicho.size()) +
                " skins; showing skin 0");
  }
  world().instantiate(bicho[index], object());
}

}  // namespace game
