#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/ads/ad_report.h"
#include "engine/ads/banner.h"
#include "engine/ads/fill_policy.h"
#include "engine/ads/report_sink.h"

namespace engine {

/// The live banners of one network and their pending requests. Thread-safe; reports are
/// emitted on the calling thread after the lock is released.
class BannerBoard {
 public:
  /// `fill` and `reports` must outlive the board. Negative delays count as 0.
  BannerBoard(FillPolicy& fill, ReportSink& reports, double loadDelaySeconds);

  /// Adds a banner in state Created.
  BannerHandle create(std::string_view unitId, BannerSize size, BannerPosition position);
  /// Starts a request; false for an unknown handle or a banner already Loading or Loaded.
  bool load(BannerHandle handle);
  /// Removes a banner and drops its pending request; false if unknown or already destroyed.
  bool destroy(BannerHandle handle);
  /// Live banners in creation order.
  std::vector<BannerInfo> list() const;
  /// One live banner, or nothing if unknown or destroyed.
  std::optional<BannerInfo> find(BannerHandle handle) const;
  /// Moves pending requests on by `seconds` and answers those whose delay has passed.
  void advance(double seconds);

 private:
  struct Entry {
    BannerInfo info;
    double remainingSeconds = 0.0;
    bool willFill = false;
  };

  std::vector<Entry>::iterator locate(BannerHandle handle);
  std::vector<Entry>::const_iterator locate(BannerHandle handle) const;

  FillPolicy& fill_;
  ReportSink& reports_;
  double loadDelaySeconds_;
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
  std::uint32_t nextHandle_ = 1;
};

}  // namespace engine
