/*
 * Turns ad events into text for logging: a fixed name per event, then whichever details the report
 * carries, separated by spaces.
 */
#include "engine/ads/ad_report.h"

namespace engine {

std::string_view adEventName(AdEvent event) {
  switch (event) {
    case AdEvent::Initialized: return "initialized";
    case AdEvent::BannerCreated: return "banner-created";
    case AdEvent::BannerLoadStarted: return "banner-load-started";
    case AdEvent::BannerLoaded: return "banner-loaded";
    case AdEvent::BannerLoadFailed: return "banner-load-failed";
    case AdEvent::BannerDestroyed: return "banner-destroyed";
    case AdEvent::VideoLoadStarted: return "video-load-started";
    case AdEvent::VideoLoaded: return "video-loaded";
    case AdEvent::VideoLoadFailed: return "video-load-failed";
    case AdEvent::VideoShown: return "video-shown";
    case AdEvent::VideoClosed: return "video-closed";
    case AdEvent::HandlerFailed: return "handler-failed";
  }
  // Reached just for a value outside the enumerators, such as a cast integer; leaving out a
  // default case lets compilers warn when a new event lacks a name.
  return "unknown";
}

std::string describe(const AdReport& report) {
  std::string line = "ads ";
  line += adEventName(report.event);
  if (report.bannerId != 0) {
    line += ' ';
    line += std::to_string(report.bannerId);
  }
  if (!report.id.empty()) {
    line += ' ';
    line += report.id;
  }
  // The ending tells the two ways of closing apart: a video that ran out gives "ads video-closed
  // gf-rewarded-demo finished", an early close ends in "by-player".
  if (report.event == AdEvent::VideoClosed) {
    line += report.closedByPlayer ? " by-player" : " finished";
  }
  return line;
}

}  // namespace engine
