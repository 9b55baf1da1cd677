#include "engine/time/frame_clock.h"

#include <algorithm>

namespace engine {

namespace {
// Steps are taken when the accumulator holds a step within this much; fixed frame steps such
// as 1/50 s must give exactly one physics step per frame despite rounding.
constexpr double kStepToleranceSeconds = 1e-9;
}  // namespace

double FrameClock::beginFrame(double realSeconds) {
  ++frame_;
  const double real = std::clamp(realSeconds, 0.0, kMaxFrameSeconds);
  frameSeconds_ = real * static_cast<double>(timeScale_);
  timeSeconds_ += frameSeconds_;
  accumulatorSeconds_ += frameSeconds_;
  return frameSeconds_;
}

bool FrameClock::takePhysicsStep() {
  if (timeScale_ <= 0.0f) return false;
  if (accumulatorSeconds_ + kStepToleranceSeconds < kPhysicsStepSeconds) return false;
  accumulatorSeconds_ = std::max(0.0, accumulatorSeconds_ - kPhysicsStepSeconds);
  return true;
}

}  // namespace engine
