/*
 * Joins banners, the rewarded video and a delivery thread behind one object driven by a frame
 * clock. Calls are forwarded to the part that owns the state, and the mutex here guards just the
 * clock and the initialise record. Each advance() moves the clock, then the banners, then the
 * video, and waits for any close that results.
 */
#include "engine/ads/ad_network.h"

#include <utility>

#include "engine/ads/ad_clock.h"

namespace engine {

// Members are built in declaration order, so settings_ is filled first and the later ones read it,
// not the moved-from parameter.
AdNetwork::AdNetwork(AdSettings settings)
    : settings_(std::move(settings)),
      fill_(settings_.fill, settings_.seed, settings_.fillChance),
      banners_(fill_, reports_, settings_.loadDelaySeconds),
      delivery_(settings_.closeOnOwnThread ? DeliveryThread::Mode::OwnThread : DeliveryThread::Mode::Inline),
      video_(settings_.loadDelaySeconds, settings_.videoLengthSeconds, fill_, reports_, delivery_) {}

AdNetwork::~AdNetwork() {
  // Ends the worker before any member is destroyed: video_ goes before delivery_, and a close job
  // holds a pointer to video_.
  delivery_.stop();
}

void AdNetwork::initialize(std::string_view appId) {
  {
    const std::lock_guard lock(mutex_);
    ++initializeCount_;
    initializedAppId_ = std::string(appId);
  }
  // Sent after the lock is released, because the mutex is not recursive and the reporter may call
  // initializeCount().
  reports_.emit({.event = AdEvent::Initialized, .id = std::string(appId)});
}

std::size_t AdNetwork::initializeCount() const {
  const std::lock_guard lock(mutex_);
  return initializeCount_;
}

std::string AdNetwork::initializedAppId() const {
  const std::lock_guard lock(mutex_);
  return initializedAppId_;
}

BannerHandle AdNetwork::createBanner(std::string_view unitId, BannerSize size, BannerPosition position) {
  return banners_.create(unitId, size, position);
}

bool AdNetwork::loadBanner(BannerHandle handle) {
  return banners_.load(handle);
}

bool AdNetwork::destroyBanner(BannerHandle handle) {
  return banners_.destroy(handle);
}

std::vector<BannerInfo> AdNetwork::banners() const {
  return banners_.list();
}

std::optional<BannerInfo> AdNetwork::banner(BannerHandle handle) const {
  return banners_.find(handle);
}

void AdNetwork::advance(double seconds) {
  const double step = sanitizeSeconds(seconds);
  {
    const std::lock_guard lock(mutex_);
    nowSeconds_ += step;
  }
  banners_.advance(step);
  video_.advance(step).wait();
}

double AdNetwork::nowSeconds() const {
  const std::lock_guard lock(mutex_);
  return nowSeconds_;
}

void AdNetwork::setReporter(std::function<void(const AdReport&)> reporter) {
  reports_.set(std::move(reporter));
}

}  // namespace engine
