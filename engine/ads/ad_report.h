#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// Something the ad network did, as told to the app's reporter.
enum class AdEvent {
  Initialized,
  BannerCreated,
  BannerLoadStarted,
  BannerLoaded,
  BannerLoadFailed,
  BannerDestroyed,
  VideoLoadStarted,
  VideoLoaded,
  VideoLoadFailed,
  VideoShown,
  VideoClosed,     ///< reported on the delivery thread, just before the closed handlers run
  HandlerFailed,   ///< a closed handler threw; reported on the delivery thread
};

/// One report. `id` is the app id for Initialized and the ad unit id otherwise.
struct AdReport {
  AdEvent event = AdEvent::Initialized;
  std::string id;
  std::uint32_t bannerId = 0;   ///< the banner's handle value for banner events, else 0
  bool closedByPlayer = false;  ///< VideoClosed only: true if the player closed it early
};

/// Stable lower-case name of an event, e.g. "video-closed".
std::string_view adEventName(AdEvent event);

/// One printable line for the app's event stream, e.g. "ads banner-loaded 2 gf-banner-demo".
std::string describe(const AdReport& report);

}  // namespace engine
