#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/ads/ad_report.h"

namespace engine {

/// Holds the app's reporter; safe to set and emit from any thread.
/// The reporter is called without any lock held, so it may call back into the network.
/// A reporter that throws is caught and counted, so it cannot break a delivery.
class ReportSink {
 public:
  using Reporter = std::function<void(const AdReport&)>;

  /// Replaces the reporter; an empty function silences reports.
  void set(Reporter reporter);
  /// Calls the reporter (if any) on the calling thread.
  void emit(const AdReport& report) const;
  /// Emits each report in order.
  void emitAll(const std::vector<AdReport>& reports) const;
  /// Number of reporter calls that threw so far.
  std::size_t failures() const;

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<const Reporter> reporter_;
  mutable std::atomic<std::size_t> failures_{0};
};

}  // namespace engine
