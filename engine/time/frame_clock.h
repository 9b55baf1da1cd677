#pragma once

#include <cstdint>

namespace engine {

/// Game time: the frame duration (real time capped, times the time scale), the fixed physics
/// step and its accumulator, and the scaled time since the run began.
class FrameClock {
 public:
  static constexpr double kPhysicsStepSeconds = 0.02;
  static constexpr double kMaxFrameSeconds = 1.0 / 3.0;

  /// Starts a frame that took `realSeconds` of real time; returns its scaled duration.
  double beginFrame(double realSeconds);
  /// True while the accumulator holds one more physics step; takes it.
  bool takePhysicsStep();

  double frameSeconds() const { return frameSeconds_; }
  double timeSeconds() const { return timeSeconds_; }
  std::uint64_t frame() const { return frame_; }
  float timeScale() const { return timeScale_; }
  /// 0 stops physics steps, frame durations and every wait; negative values are taken as 0.
  void setTimeScale(float scale) { timeScale_ = scale > 0.0f ? scale : 0.0f; }

 private:
  double frameSeconds_ = 0;
  double timeSeconds_ = 0;
  double accumulatorSeconds_ = 0;
  std::uint64_t frame_ = 0;
  float timeScale_ = 1.0f;
};

}  // namespace engine
