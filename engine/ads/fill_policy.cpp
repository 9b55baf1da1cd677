/*
 * Answers ad requests by a fixed rule or by a repeatable draw. A random draw hashes the seed, the
 * unit id and that unit's request count into a number in [0, 1) and compares it with the chance;
 * the count is the only state that changes.
 */
#include "engine/ads/fill_policy.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr std::uint64_t kFnvOffset = 14695981039346656037ULL;
constexpr std::uint64_t kFnvPrime = 1099511628211ULL;
constexpr std::uint64_t kGolden = 0x9E3779B97F4A7C15ULL;

std::uint64_t hashUnit(std::string_view unitId) {
  std::uint64_t hash = kFnvOffset;
  for (const char c : unitId) {
    hash ^= static_cast<unsigned char>(c);
    hash *= kFnvPrime;
  }
  return hash;
}

std::uint64_t mix(std::uint64_t x) {
  x += kGolden;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

/// Uniform in [0, 1) from the top 53 bits.
double toUnit(std::uint64_t bits) {
  // The result stays below 1, so with the strict comparison in nextFill() a chance of 1 fills
  // every time and 0 not at all.
  return static_cast<double>(bits >> 11) * 0x1.0p-53;
}

}  // namespace

// NaN needs its own test, because std::clamp would pass it through.
FillPolicy::FillPolicy(AdFill fill, std::uint64_t seed, double fillChance)
    : fill_(fill), seed_(seed), fillChance_(std::isnan(fillChance) ? 0.0 : std::clamp(fillChance, 0.0, 1.0)) {}

bool FillPolicy::nextFill(std::string_view unitId) {
  switch (fill_) {
    case AdFill::Always: return true;
    case AdFill::Never: return false;
    case AdFill::Random: break;
  }
  std::uint64_t index = 0;
  {
    const std::lock_guard lock(mutex_);
    auto it = requestsByUnit_.find(unitId);
    if (it == requestsByUnit_.end()) it = requestsByUnit_.emplace(std::string(unitId), 0).first;
    // Post-increment gives the first request index 0, the second 1; only this counter needs the
    // lock.
    index = it->second++;
  }
  const std::uint64_t bits = mix(mix(seed_) ^ mix(hashUnit(unitId) + index * kGolden));
  return toUnit(bits) < fillChance_;
}

}  // namespace engine
