#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/ads/delivery_thread.h"
#include "engine/ads/fill_policy.h"
#include "engine/ads/report_sink.h"
#include "engine/ads/subscriber_list.h"

namespace engine {

/// Where the rewarded video stands.
enum class VideoState {
  Idle,     ///< nothing requested, or the last video has closed
  Loading,  ///< waiting for the network's answer
  Loaded,   ///< ready to show
  Failed,   ///< the last request was not filled; load again to retry
  Showing,  ///< the full-screen video is playing
};

/// The network's one rewarded-video slot, owned by AdNetwork. Every member is safe to call
/// from any thread, including from inside a closed handler.
///
/// Closed handlers run on the network's delivery thread, never on the caller's. A close, by
/// the player (close()) or by the video ending (inside AdNetwork::advance()), is handed to
/// that thread, and the call that caused it returns only after every handler has run.
class RewardedVideoService {
 public:
  RewardedVideoService(const RewardedVideoService&) = delete;
  RewardedVideoService& operator=(const RewardedVideoService&) = delete;

  /// Requests a video for `unitId`; it is answered after the load delay. Returns false and
  /// does nothing while Loading, Loaded or Showing.
  bool load(std::string_view unitId);
  /// True when a video is ready to show.
  bool isLoaded() const;
  /// True while the full-screen video plays.
  bool isShowing() const;
  VideoState state() const;
  /// Starts the loaded video; false unless Loaded. Afterwards a new load() is needed.
  bool show();
  /// The player closes the video early. False unless Showing. Delivers the closed event and
  /// returns after its handlers ran, except when called from a handler (then it is queued
  /// and runs right after the current delivery).
  bool close();
  /// Adds a handler called once per close, in subscription order, on the delivery thread.
  /// An empty handler is refused with an invalid id.
  SubscriptionId subscribeClosed(std::function<void()> handler);
  /// Stops a handler; false if unknown. A handler already running elsewhere is not waited for.
  bool unsubscribe(SubscriptionId id);
  /// Number of handler calls that threw so far.
  std::size_t handlerFailures() const;

 private:
  friend class AdNetwork;

  RewardedVideoService(double loadDelaySeconds, double videoLengthSeconds, FillPolicy& fill,
                       ReportSink& reports, DeliveryThread& delivery);
  /// Moves the load or the playing video on by `seconds`. A video that ends is handed to the
  /// delivery thread; the returned handshake lets AdNetwork::advance() wait for its handlers.
  DeliveryThread::Handshake advance(double seconds);
  DeliveryThread::Handshake postClose(std::string unitId, bool byPlayer);
  void deliverClose(const std::string& unitId, bool byPlayer);

  double loadDelaySeconds_;
  double videoLengthSeconds_;
  FillPolicy& fill_;
  ReportSink& reports_;
  DeliveryThread& delivery_;
  SubscriberList closedHandlers_;
  std::atomic<std::size_t> handlerFailures_{0};

  mutable std::mutex mutex_;
  VideoState state_ = VideoState::Idle;
  std::string unitId_;
  double remainingSeconds_ = 0.0;
  bool willFill_ = false;
};

}  // namespace engine
