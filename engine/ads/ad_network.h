#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/ads/ad_report.h"
#include "engine/ads/ad_settings.h"
#include "engine/ads/banner.h"
#include "engine/ads/banner_board.h"
#include "engine/ads/delivery_thread.h"
#include "engine/ads/fill_policy.h"
#include "engine/ads/report_sink.h"
#include "engine/ads/rewarded_video_service.h"

namespace engine {

/// The game's stand-in ad network: banners, one rewarded-video slot, and its own clock.
/// The app creates exactly one and passes it by reference to whoever needs it.
///
/// Time contract: nothing happens on its own. The app calls advance() once per frame from
/// the main thread with the frame time; loads are answered and videos end inside advance().
/// When a video closes, advance() hands the close to the network's delivery thread and
/// returns only after every closed handler has run there, so a headless run with a fixed
/// frame step sees handler effects in the same frame every time.
///
/// Shutdown contract: the destructor drops closes that are queued but not yet delivered,
/// waits for a handler that is already running, and joins the delivery thread. Handlers may
/// call into the network while it is shutting down. Destroying the network from inside a
/// closed handler is not allowed.
class AdNetwork {
 public:
  explicit AdNetwork(AdSettings settings = {});
  ~AdNetwork();
  AdNetwork(const AdNetwork&) = delete;
  AdNetwork& operator=(const AdNetwork&) = delete;

  const AdSettings& settings() const { return settings_; }

  /// Records an initialise call; harmless to repeat (games call it before every request).
  void initialize(std::string_view appId);
  /// Number of initialize() calls so far.
  std::size_t initializeCount() const;
  /// App id of the latest initialize() call, empty before the first.
  std::string initializedAppId() const;

  /// Adds a banner in state Created; several may exist at once.
  BannerHandle createBanner(std::string_view unitId, BannerSize size = BannerSize::Standard,
                            BannerPosition position = BannerPosition::Bottom);
  /// Makes a default request for a banner: Loaded after the load delay if filled, else
  /// Failed. False for an unknown handle or a banner already Loading or Loaded.
  bool loadBanner(BannerHandle handle);
  /// Removes a banner; unknown or already destroyed handles are harmless and give false.
  bool destroyBanner(BannerHandle handle);
  /// Live banners in creation order, for the renderer.
  std::vector<BannerInfo> banners() const;
  /// One live banner, or nothing if unknown or destroyed.
  std::optional<BannerInfo> banner(BannerHandle handle) const;

  /// The shared rewarded-video slot; lives as long as the network.
  RewardedVideoService& rewardedVideo() { return video_; }
  const RewardedVideoService& rewardedVideo() const { return video_; }

  /// Moves the network clock on by `seconds` (NaN or negative counts as 0). Main thread,
  /// once per frame; see the time contract above.
  void advance(double seconds);
  /// Network clock: the sum of all advance() steps, in seconds.
  double nowSeconds() const;

  /// Sets the observer told about everything the network does. It is called on the thread
  /// that made the call (the main thread for advance()), except VideoClosed and HandlerFailed,
  /// which come from the delivery thread. Any thread; an empty function silences reports.
  void setReporter(std::function<void(const AdReport&)> reporter);
  /// Number of reporter calls that threw; such throws are caught and otherwise ignored.
  std::size_t reporterFailures() const { return reports_.failures(); }

  /// Identity of the thread that runs closed handlers.
  std::thread::id deliveryThreadId() const { return delivery_.id(); }

 private:
  AdSettings settings_;
  ReportSink reports_;
  FillPolicy fill_;
  BannerBoard banners_;
  DeliveryThread delivery_;
  RewardedVideoService video_;

  mutable std::mutex mutex_;
  std::size_t initializeCount_ = 0;
  std::string initializedAppId_;
  double nowSeconds_ = 0.0;
};

}  // namespace engine
