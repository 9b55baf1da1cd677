/*
 * Keeps the live banners in a vector and walks each through request, countdown and answer. load()
 * starts a countdown and fixes its outcome; advance() counts down and publishes the outcome. State
 * changes happen under the mutex, while reports are sent after it is released, so a reporter can
 * call back into the board without deadlock.
 */
#include "engine/ads/banner_board.h"

#include <algorithm>
#include <string>

#include "engine/ads/ad_clock.h"

namespace engine {

BannerBoard::BannerBoard(FillPolicy& fill, ReportSink& reports, double loadDelaySeconds)
    : fill_(fill), reports_(reports), loadDelaySeconds_(sanitizeSeconds(loadDelaySeconds)) {}

// Linear search; the caller must hold mutex_ and keep it while using the iterator, since a
// create() or destroy() in between could invalidate it.
std::vector<BannerBoard::Entry>::iterator BannerBoard::locate(BannerHandle handle) {
  return std::find_if(entries_.begin(), entries_.end(),
                      [handle](const Entry& entry) { return entry.info.handle == handle; });
}

std::vector<BannerBoard::Entry>::const_iterator BannerBoard::locate(BannerHandle handle) const {
  return std::find_if(entries_.begin(), entries_.end(),
                      [handle](const Entry& entry) { return entry.info.handle == handle; });
}

BannerHandle BannerBoard::create(std::string_view unitId, BannerSize size, BannerPosition position) {
  BannerHandle handle;
  {
    const std::lock_guard lock(mutex_);
    // Handles count up from 1 and are not given back on destroy, so a stale handle does not match
    // a newer banner.
    handle = BannerHandle{nextHandle_++};
    entries_.push_back(Entry{.info = {.handle = handle,
                                      .unitId = std::string(unitId),
                                      .size = size,
                                      .position = position,
                                      .state = BannerState::Created}});
  }
  reports_.emit({.event = AdEvent::BannerCreated, .id = std::string(unitId), .bannerId = handle.value});
  return handle;
}

bool BannerBoard::load(BannerHandle handle) {
  std::string unitId;
  {
    const std::lock_guard lock(mutex_);
    const auto it = locate(handle);
    if (it == entries_.end()) return false;
    // Refusing here keeps a repeated call from restarting the countdown or drawing a second fill
    // answer. Created and Failed banners pass, which is how a retry works.
    if (it->info.state == BannerState::Loading || it->info.state == BannerState::Loaded) return false;
    it->info.state = BannerState::Loading;
    it->remainingSeconds = loadDelaySeconds_;
    // The outcome is drawn at request time, so the order of load() calls sets the sequence, not
    // the order in which countdowns end.
    it->willFill = fill_.nextFill(it->info.unitId);
    unitId = it->info.unitId;
  }
  reports_.emit({.event = AdEvent::BannerLoadStarted, .id = unitId, .bannerId = handle.value});
  return true;
}

bool BannerBoard::destroy(BannerHandle handle) {
  std::string unitId;
  {
    const std::lock_guard lock(mutex_);
    const auto it = locate(handle);
    if (it == entries_.end()) return false;
    // Taken out before the erase destroys the entry, because the report still needs it.
    unitId = std::move(it->info.unitId);
    entries_.erase(it);
  }
  reports_.emit({.event = AdEvent::BannerDestroyed, .id = unitId, .bannerId = handle.value});
  return true;
}

std::vector<BannerInfo> BannerBoard::list() const {
  std::vector<BannerInfo> out;
  const std::lock_guard lock(mutex_);
  out.reserve(entries_.size());
  for (const Entry& entry : entries_) out.push_back(entry.info);
  return out;
}

std::optional<BannerInfo> BannerBoard::find(BannerHandle handle) const {
  const std::lock_guard lock(mutex_);
  const auto it = locate(handle);
  if (it == entries_.end()) return std::nullopt;
  return it->info;
}

void BannerBoard::advance(double seconds) {
  std::vector<AdReport> answered;
  {
    const std::lock_guard lock(mutex_);
    for (Entry& entry : entries_) {
      if (entry.info.state != BannerState::Loading) continue;
      entry.remainingSeconds -= seconds;
      // With a delay of 1.0 and steps of 0.25, the remainder goes 0.75, 0.5, 0.25, 0 and the
      // fourth step answers. A zero delay is still answered here, at the next advance(), and not
      // inside load().
      if (!countdownDone(entry.remainingSeconds)) continue;
      entry.info.state = entry.willFill ? BannerState::Loaded : BannerState::Failed;
      answered.push_back({.event = entry.willFill ? AdEvent::BannerLoaded : AdEvent::BannerLoadFailed,
                          .id = entry.info.unitId,
                          .bannerId = entry.info.handle.value});
    }
  }
  // Reports are collected first because a reporter may create or destroy banners, which would
  // upset the loop over entries_.
  reports_.emitAll(answered);
}

}  // namespace engine
