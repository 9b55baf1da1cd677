#pragma once

#include <cstdint>
#include <string>

namespace engine {

/// Whether an ad request is answered with an ad.
enum class AdFill {
  Always,  ///< every request fills
  Never,   ///< every request fails
  Random,  ///< each request fills with probability `fillChance`, drawn from `seed`
};

/// Configuration of the stand-in ad network; build it with designated initialisers.
struct AdSettings {
  AdFill fill = AdFill::Always;
  double loadDelaySeconds = 1.0;    ///< network clock time from a load request to its answer
  double videoLengthSeconds = 5.0;  ///< a rewarded video closes itself after this long
  std::uint64_t seed = 1;           ///< drives AdFill::Random; equal seeds give equal answers
  double fillChance = 0.5;          ///< probability in [0, 1] that a Random request fills
  std::string appId = "gf-app-demo";
  std::string bannerUnitId = "gf-banner-demo";
  std::string rewardedUnitId = "gf-rewarded-demo";
  /// False: closed handlers run inside advance(), on the caller's thread (platforms without threads).
  bool closeOnOwnThread = true;
};

}  // namespace engine
