#pragma once
// Where a throw would go if nothing stood in its way: the flight's own rules (launch speeds per
// unit of force, a fall that grows each physics tick, the rig turned by the AIM slider) applied
// to a point. It proposes throws at a head; only a play tells whether they land.

#include <vector>

#include "engine/core/math.h"
#include "tools/solver/scene_view.h"
#include "tools/solver/throw_plan.h"

namespace solver {

/// The most force, and the most sideways value either way, that the solver throws with. The game
/// reads only a drag's lengths, so the simulator's drag from the screen centre that ends past the
/// screen's edge stands for the same drag a person begins lower or further to the side.
inline constexpr float kMostForce = 10.0f;
inline constexpr float kMostSideways = 9.9f;
/// The AIM slider's range, in degrees either way.
inline constexpr float kAimRangeDegrees = 60.0f;

/// A throw's flight by the model, one physics tick a step.
class FlightPath {
 public:
  /// `winds` must outlive the path.
  FlightPath(engine::Vec3 from, float aimDegrees, float force, float sideways, const std::vector<WindZone>& winds);
  FlightPath(engine::Vec3, float, float, float, std::vector<WindZone>&&) = delete;
  /// Where the virus is after the next tick.
  engine::Vec3 next();

 private:
  engine::Vec3 at_;
  engine::Quat turn_;
  engine::Vec3 speed_;  ///< along the rig's own axes
  const std::vector<WindZone>* winds_;
};

/// The AIM slider value that sends a throw of `force` and `sideways` value from `from` towards
/// `to` (seen from above).
float aimTowards(engine::Vec3 from, engine::Vec3 to, float force, float sideways);

struct AimProposal {
  Throw thrown;
  float miss = 0;  ///< closest approach of the path's centre to the head's axis, units
  float flightSeconds = 0;
};

/// Throws whose modelled path comes through `target`'s head (moving at `velocity`, from
/// `leadSeconds` before the launch), best first, at most `most` of them.
std::vector<AimProposal> aimAt(engine::Vec3 from, const Target& target, engine::Vec3 velocity, double waitSeconds,
                               const std::vector<WindZone>& winds, int most);

}  // namespace solver
