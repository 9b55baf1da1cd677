#pragma once
// What the solver reads of a level while it plays: where the virus is and the heads it could
// land on. Read from the scene as it stands; the rules are never asked.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/shapes.h"
#include "tools/solver/level_play.h"

namespace engine {
class World;
}

namespace solver {

struct Target {
  PersonId id;
  std::string tag;       ///< "Pargela", "Mascara" (masked) or "Azafata" (walking staff)
  engine::Capsule head;  ///< the landing volume, in world space
  bool walks = false;
};

/// A fan's wind: while the virus is in `zone` each physics tick adds `push` to its sideways
/// speed (positive to the rig's right).
struct WindZone {
  engine::Box zone;
  float push = 0;
};

struct SceneView {
  double seconds = 0;
  engine::Vec3 virus{0, 0, 0};
  std::vector<Target> targets;
  std::vector<WindZone> winds;

  const Target* find(const PersonId& id) const;
};

SceneView look(engine::World& world, double seconds);

}  // namespace solver
