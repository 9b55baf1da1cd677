#pragma once

#include <vector>

#include "game/level/controlPosicion.h"

namespace game {

/// The bus's seat list (map 1). Holds no state.
class controlBus {
 public:
  /// A new list of the bus's 44 places, indexed by seat code: 0-30 seats, 31-35 places facing
  /// across the cabin, 36-39 high on the +z side, 40-43 high on the -z side.
  std::vector<controlPosicion> posicionBus() const;
};

}  // namespace game
