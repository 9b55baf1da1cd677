#pragma once

#include <cstdint>
#include <random>

namespace engine {

/// The world's seeded random source: a run is repeatable from its seed and its input.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : engine_(seed) {}

  /// A uniform integer in [lo, hi); returns lo when the range is empty.
  std::int32_t uniformInt(std::int32_t lo, std::int32_t hi);
  /// A uniform float in [lo, hi).
  float uniformFloat(float lo, float hi);

  void reseed(std::uint64_t seed) { engine_.seed(seed); }

 private:
  std::mt19937_64 engine_;
};

}  // namespace engine
