#pragma once

#include <array>

namespace engine {

/// The device's vibration motor, which the player may switch off. Main thread only.
class Haptics {
 public:
  /// A single vibration of kPulseMilliseconds.
  static constexpr int kPulseMilliseconds = 25;
  /// Alternating wait and vibrate durations, starting with a wait, played once.
  static constexpr std::array<int, 4> kRefusalPatternMilliseconds{0, 5, 5, 5};

  virtual ~Haptics() = default;

  /// A short confirming buzz; none while switched off.
  void pulse() {
    if (on_) vibratePulse();
  }
  /// A double tick saying "no" (kRefusalPatternMilliseconds); none while switched off.
  void refusal() {
    if (on_) vibrateRefusal();
  }
  /// Off: pulse() and refusal() reach no motor from now on. On until switched.
  void setOn(bool on) { on_ = on; }
  bool on() const { return on_; }

 protected:
  Haptics() = default;
  Haptics(const Haptics&) = default;
  Haptics& operator=(const Haptics&) = default;

  /// The motor's own pulse and refusal pattern.
  virtual void vibratePulse() = 0;
  virtual void vibrateRefusal() = 0;

 private:
  bool on_ = true;
};

}  // namespace engine
