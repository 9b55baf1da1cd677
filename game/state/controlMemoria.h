#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/state/controlNivel.h"

namespace game {

/// A level's place in the table: its map (0 tutorial, 1 bus, 2 plane, 3 metro) and number.
struct LevelId {
  std::int32_t mapa = 0;
  std::int32_t nivel = 0;
};

/// The id text of a level: the map in decimal, "-", the level in decimal ("1-12").
std::string levelIdText(std::int32_t mapa, std::int32_t nivel);

/// The fixed table of the game's 37 levels. Holds no state; make one wherever a lookup is needed.
class controlMemoria {
 public:
  /// A new record (with new arrays) for that level, or nothing when the table has no such id.
  std::optional<controlNivel> nivel(std::int32_t mapa, std::int32_t level) const;

  /// Every level of the table in table order: "0-1", then maps 1, 2 and 3, levels 1 to 12.
  std::vector<LevelId> tableOrder() const;
};

}  // namespace game
