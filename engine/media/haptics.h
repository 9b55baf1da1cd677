#pragma once

#include <array>

namespace engine {

/// The device's vibration motor. Main thread only.
class Haptics {
 public:
  /// A single vibration of kPulseMilliseconds.
  static constexpr int kPulseMilliseconds = 25;
  /// Alternating wait and vibrate durations, starting with a wait, played once.
  static constexpr std::array<int, 4> kRefusalPatternMilliseconds{0, 5, 5, 5};

  virtual ~Haptics() = default;

  /// A short confirming buzz.
  virtual void pulse() = 0;
  /// A double tick saying "no" (kRefusalPatternMilliseconds).
  virtual void refusal() = 0;

 protected:
  Haptics() = default;
  Haptics(const Haptics&) = default;
  Haptics& operator=(const Haptics&) = default;
};

}  // namespace engine
