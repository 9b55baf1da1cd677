#pragma once

#include <cstdint>
#include <string>

namespace engine {

/// Banner format; Standard is the phone-width strip.
enum class BannerSize { Standard };

/// Screen edge a banner is anchored to.
enum class BannerPosition { Bottom, Top };

/// Where a banner's request stands.
enum class BannerState {
  Created,  ///< no request made yet
  Loading,  ///< waiting for the network's answer
  Loaded,   ///< has an ad: the renderer may draw it
  Failed,   ///< the last request was not filled; load again to retry
};

/// Names one banner. Values are never reused within a network; 0 names none.
struct BannerHandle {
  std::uint32_t value = 0;
  /// True for a handle handed out by createBanner().
  bool valid() const { return value != 0; }
  friend bool operator==(BannerHandle, BannerHandle) = default;
};

/// A live banner as seen by the renderer.
struct BannerInfo {
  BannerHandle handle;
  std::string unitId;
  BannerSize size = BannerSize::Standard;
  BannerPosition position = BannerPosition::Bottom;
  BannerState state = BannerState::Created;
};

}  // namespace engine
