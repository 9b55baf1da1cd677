#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/ads/ad_settings.h"

namespace engine {

/// Decides whether each ad request fills. Thread-safe.
/// For AdFill::Random the n-th request of an ad unit depends only on the seed, the unit id
/// and n, so a unit's answers do not shift when other units make more or fewer requests.
class FillPolicy {
 public:
  /// `fillChance` is clamped to [0, 1]; NaN counts as 0.
  FillPolicy(AdFill fill, std::uint64_t seed, double fillChance);

  /// Answers the next request of `unitId`.
  bool nextFill(std::string_view unitId);

 private:
  AdFill fill_;
  std::uint64_t seed_;
  double fillChance_;
  std::mutex mutex_;
  std::map<std::string, std::uint64_t, std::less<>> requestsByUnit_;
};

}  // namespace engine
