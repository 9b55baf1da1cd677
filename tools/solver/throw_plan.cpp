#include "tools/solver/throw_plan.h"

#include <cmath>
#include <sstream>

namespace solver {

namespace {

/// Ten pixels a tenth, centred in the step so that rounding never moves it.
int tenthsToPixels(float value) {
  return static_cast<int>(std::lround(std::fabs(value) * 10.0f)) * 10 + 5;
}

}  // namespace

std::string scriptOf(const Throw& thrown) {
  std::ostringstream out;
  out << "wait " << thrown.waitSeconds << "\n";
  if (thrown.aimDegrees != 0) out << "slider direccionCamara " << thrown.aimDegrees << "\n";
  out << "drag " << thrown.dragX << " " << thrown.dragY << "\n";
  out << "until land|lost|outcome " << kFlightLimitSeconds << "\n";
  return out.str();
}

std::string scriptOf(const std::vector<Throw>& throws) {
  std::string script;
  for (const Throw& t : throws) script += scriptOf(t);
  return script;
}

int dragForForce(float force) {
  return tenthsToPixels(force);
}

int dragForSideways(float value) {
  if (value == 0) return 0;
  // The game takes "began − ended": a drag to the left gives a positive value.
  return value > 0 ? -tenthsToPixels(value) : tenthsToPixels(value);
}

}  // namespace solver
