/*
 * Runs a single video slot as a state machine: load() starts a countdown, advance() turns it into
 * Loaded or Failed, and show() starts a second countdown for the playing time. The video ends
 * through that countdown or close(), and both post a job to the delivery thread, which reports the
 * close and runs the handlers. State changes are made under the mutex, but reports and handlers
 * run outside it.
 */
#include "engine/ads/rewarded_video_service.h"

#include <utility>
#include <vector>

#include "engine/ads/ad_clock.h"

namespace engine {

RewardedVideoService::RewardedVideoService(double loadDelaySeconds, double videoLengthSeconds,
                                           FillPolicy& fill, ReportSink& reports, DeliveryThread& delivery)
    : loadDelaySeconds_(sanitizeSeconds(loadDelaySeconds)),
      videoLengthSeconds_(sanitizeSeconds(videoLengthSeconds)),
      fill_(fill),
      reports_(reports),
      delivery_(delivery) {}

bool RewardedVideoService::load(std::string_view unitId) {
  {
    const std::lock_guard lock(mutex_);
    // Only Idle and Failed accept a request, so an ad that is pending, ready or playing is not
    // overwritten.
    if (state_ == VideoState::Loading || state_ == VideoState::Loaded || state_ == VideoState::Showing) {
      return false;
    }
    state_ = VideoState::Loading;
    unitId_ = std::string(unitId);
    remainingSeconds_ = loadDelaySeconds_;
    willFill_ = fill_.nextFill(unitId);
  }
  reports_.emit({.event = AdEvent::VideoLoadStarted, .id = std::string(unitId)});
  return true;
}

bool RewardedVideoService::isLoaded() const { return state() == VideoState::Loaded; }

bool RewardedVideoService::isShowing() const { return state() == VideoState::Showing; }

VideoState RewardedVideoService::state() const {
  const std::lock_guard lock(mutex_);
  return state_;
}

bool RewardedVideoService::show() {
  std::string unitId;
  {
    const std::lock_guard lock(mutex_);
    if (state_ != VideoState::Loaded) return false;
    state_ = VideoState::Showing;
    // The same counter served the load delay; it is set afresh here, so time spent in Loaded does
    // not shorten the video.
    remainingSeconds_ = videoLengthSeconds_;
    unitId = unitId_;
  }
  reports_.emit({.event = AdEvent::VideoShown, .id = unitId});
  return true;
}

bool RewardedVideoService::close() {
  std::string unitId;
  {
    const std::lock_guard lock(mutex_);
    if (state_ != VideoState::Showing) return false;
    // The slot is freed before the handlers run, so a handler can load the next video at once. It
    // also makes a second close() return false instead of delivering twice.
    state_ = VideoState::Idle;
    unitId = unitId_;
  }
  // The lock must be released by now: handlers run on another thread and may call into this
  // service while this one blocks.
  postClose(std::move(unitId), true).wait();
  return true;
}

SubscriptionId RewardedVideoService::subscribeClosed(std::function<void()> handler) {
  return closedHandlers_.subscribe(std::move(handler));
}

bool RewardedVideoService::unsubscribe(SubscriptionId id) { return closedHandlers_.unsubscribe(id); }

std::size_t RewardedVideoService::handlerFailures() const { return handlerFailures_.load(); }

DeliveryThread::Handshake RewardedVideoService::advance(double seconds) {
  std::vector<AdReport> reports;
  bool ended = false;
  std::string unitId;
  {
    const std::lock_guard lock(mutex_);
    if (state_ == VideoState::Loading || state_ == VideoState::Showing) {
      remainingSeconds_ -= seconds;
      // At most one change happens per call and leftover time is dropped: with a load delay of 1,
      // a step of 10 answers the load and nothing more.
      if (countdownDone(remainingSeconds_)) {
        if (state_ == VideoState::Loading) {
          state_ = willFill_ ? VideoState::Loaded : VideoState::Failed;
          reports.push_back({.event = willFill_ ? AdEvent::VideoLoaded : AdEvent::VideoLoadFailed, .id = unitId_});
        } else {
          state_ = VideoState::Idle;
          ended = true;
          // Copied under the lock because a later load() may overwrite unitId_ before the job
          // runs.
          unitId = unitId_;
        }
      }
    }
  }
  reports_.emitAll(reports);
  // An empty handshake lets the caller wait unconditionally; its wait() returns at once.
  if (!ended) return {};
  return postClose(std::move(unitId), false);
}

DeliveryThread::Handshake RewardedVideoService::postClose(std::string unitId, bool byPlayer) {
  // The job captures this as a plain pointer, so the delivery thread must be stopped before the
  // service is destroyed.
  return delivery_.post([this, unitId = std::move(unitId), byPlayer] { deliverClose(unitId, byPlayer); });
}

void RewardedVideoService::deliverClose(const std::string& unitId, bool byPlayer) {
  reports_.emit({.event = AdEvent::VideoClosed, .id = unitId, .closedByPlayer = byPlayer});
  // Handler errors come back as a count, so each failure gets its own report below, after the
  // whole round of handlers.
  const std::size_t failures = closedHandlers_.notifyAll();
  if (failures == 0) return;
  handlerFailures_ += failures;
  for (std::size_t i = 0; i < failures; ++i) reports_.emit({.event = AdEvent::HandlerFailed, .id = unitId});
}

}  // namespace engine
