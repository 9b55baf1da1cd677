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
class WindZone {
 public:
  WindZone(const engine::Box& zone, float push);
  /// Whether a ball at `p` of `radius` reaches into the zone.
  bool touches(engine::Vec3 p, float radius) const;
  float push() const { return push_; }

 private:
  engine::Box zone_;
  engine::Quat toZone_;  ///< world to the zone's own axes
  float around_;         ///< the radius of a ball around the zone
  float push_;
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
