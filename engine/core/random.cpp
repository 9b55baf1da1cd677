#include "engine/core/random.h"

namespace engine {

// Draws are made from the raw 64-bit stream by our own arithmetic, not by the standard
// distributions, whose results differ between library versions: a seed must replay the
// same game on every build.
std::int32_t Random::uniformInt(std::int32_t lo, std::int32_t hi) {
  if (hi <= lo) return lo;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
  const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
  std::uint64_t draw = engine_();
  while (draw >= limit) draw = engine_();
  return static_cast<std::int32_t>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(draw % span));
}

float Random::uniformFloat(float lo, float hi) {
  const double unit = static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740992.0);
  const float value = static_cast<float>(lo + (hi - lo) * unit);
  return value < hi ? value : lo;
}

}  // namespace engine
