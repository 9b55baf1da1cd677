/*
 * Replaces a negative star total with the sum of the level records; a total of zero or more
 * returns before anything is written.
 */
#include "game/state/star_total.h"

#include <algorithm>

#include "engine/prefs/pref_store.h"
#include "game/state/controlMemoria.h"
#include "game/state/pref_keys.h"

namespace game {

std::optional<std::string> repairNegativeStarTotal(engine::PrefStore& prefs) {
  const std::int32_t stored = prefs.getInt(keys::kTotalEstrellas);
  if (stored >= 0) return std::nullopt;
  std::int32_t total = 0;
  for (const LevelId& id : controlMemoria().tableOrder()) {
    // A record of 7 counts as 3 and one of -2 as 0, so the rebuilt total cannot be negative again.
    total += std::clamp(prefs.getInt(keys::controlLevelEstrella(id.mapa, id.nivel)), 0, 3);
  }
  prefs.setInt(keys::kTotalEstrellas, total);
  return "TotalEstrellas read " + std::to_string(stored) + "; rebuilt from the level records as " +
         std::to_string(total);
}

}  // namespace game
