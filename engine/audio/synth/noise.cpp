/*
 * Steps a 32-bit state once per draw and scales the result to a float.
 */
#include "engine/audio/synth/noise.h"

namespace engine {

// A zero state would stay zero through every shift and xor.
Noise::Noise(std::uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}

std::uint32_t Noise::nextBits() {
  std::uint32_t x = state_;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  state_ = x;
  return x;
}

float Noise::uniform() {
  // The 24 bits kept fit a float exactly, so the result stays below 1.
  return static_cast<float>(nextBits() >> 8) * (1.0f / 16777216.0f);
}

float Noise::white() {
  return uniform() * 2 - 1;
}

}  // namespace engine
