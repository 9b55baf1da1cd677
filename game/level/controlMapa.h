#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/scene_template.h"
#include "engine/core/world.h"

namespace game {

/// Fills the game scene for a level: the vehicle, the virus's start and every passenger and
/// fixed object of the level's seat codes. Holds no state; make one per game-scene controller.
class controlMapa {
 public:
  /// Builds the level of map `mapa` (0 tutorial, 1 bus, 2 plane, 3 metro; any other value does
  /// nothing) into `world`: copies `mapas[mapa]`, moves `virus` along its own axes to the map's
  /// start, then (maps 1-3) places one object per seat code of `personas`, drawing passengers
  /// from `pargelas` with `world.random()` and writing "checkPoint1" just before each walking
  /// staff copy. `nivel` is not used. Invalid input throws std::out_of_range naming the map, the
  /// entry and the code; whatever was placed before it stays in the scene.
  void crearMapa(engine::World& world, std::int32_t mapa, std::int32_t nivel,
                 const std::vector<engine::SceneTemplate>& mapas, const std::vector<engine::SceneTemplate>& pargelas,
                 engine::SceneObject& virus, const std::optional<std::vector<std::int32_t>>& personas,
                 const std::optional<std::vector<std::int32_t>>& mascara) const;
};

}  // namespace game
