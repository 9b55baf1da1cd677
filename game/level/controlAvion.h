#pragma once

#include <vector>

#include "game/level/controlPosicion.h"

namespace game {

/// The plane's seat list (map 2). Holds no state.
class controlAvion {
 public:
  /// A new list of the plane's 233 places, indexed by seat code: 0-215 thirty-six rows of six
  /// seats, 216 one place beyond the last row, 217-232 sixteen aisle spots.
  std::vector<controlPosicion> posicionAvion() const;
};

}  // namespace game
