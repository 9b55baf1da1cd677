#pragma once

#include <vector>

#include "game/level/controlPosicion.h"

namespace game {

/// The metro car's seat list (map 3). Holds no state.
class controlMetro {
 public:
  /// A new list of the metro's 91 places, indexed by seat code: 0-83 seats, 84 an aisle place
  /// at the +x end, 85-86 walking staff starts, 87-90 ceiling spots.
  std::vector<controlPosicion> posicionMetro() const;
};

}  // namespace game
