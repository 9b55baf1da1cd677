#pragma once

#include <cstdint>

namespace engine {

/// A repeatable noise and random source (xorshift32): the same seed gives the same sequence.
class Noise {
 public:
  explicit Noise(std::uint32_t seed);

  /// White noise, uniform in −1..1.
  float white();
  /// Uniform in 0..1 (1 excluded), for random times, pitches and gains.
  float uniform();
  /// Uniform in lo..hi.
  float between(float lo, float hi) { return lo + (hi - lo) * uniform(); }

 private:
  std::uint32_t nextBits();

  std::uint32_t state_;
};

}  // namespace engine
