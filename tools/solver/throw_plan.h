#pragma once
// A route through a level as a player plays it: throws, each made some time after the last
// landing (or the level's start), aimed with the AIM slider and thrown by one upward drag
// from the screen centre. A route is written as a simulator script, so `germflick sim` plays
// exactly what the solver played.

#include <string>
#include <vector>

namespace solver {

struct Throw {
  double waitSeconds = 0;  ///< from the last landing (or the start) to the first touch
  float aimDegrees = 0;    ///< the AIM slider's value
  int dragX = 0;           ///< the drag in layout pixels; DX to the right,
  int dragY = 0;           ///< DY upward
};

/// The longest a throw may fly before the solver gives up on it.
inline constexpr double kFlightLimitSeconds = 8;

/// The script lines of one throw: the wait, the slider (unless at rest), the drag, and an
/// until of the landing, the loss or the level's end.
std::string scriptOf(const Throw& thrown);
std::string scriptOf(const std::vector<Throw>& throws);

/// The upward drag that gives `force` (1.0 to 9.9 in tenths): the middle of its ten-pixel step.
int dragForForce(float force);
/// The sideways drag that gives the sideways value `value` (0, or ±1.0 to ±9.9 in tenths;
/// positive values are drags to the left).
int dragForSideways(float value);

}  // namespace solver
