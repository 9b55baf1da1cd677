#pragma once

#include <mutex>
#include <thread>
#include <vector>

#include "engine/ads/ad_network.h"

namespace engine::ads_test {

/// Advances `network` frame by frame and returns the first frame (1-based) after which
/// `done()` holds, or 0 if it never does within `maxFrames`.
template <typename Done>
int framesUntil(AdNetwork& network, double stepSeconds, int maxFrames, Done done) {
  for (int frame = 1; frame <= maxFrames; ++frame) {
    network.advance(stepSeconds);
    if (done()) return frame;
  }
  return 0;
}

/// Loads the rewarded video and advances until it is loaded; false if it never is.
inline bool loadVideo(AdNetwork& network, double stepSeconds = 0.1) {
  network.rewardedVideo().load(network.settings().rewardedUnitId);
  framesUntil(network, stepSeconds, 1000, [&] { return network.rewardedVideo().state() != VideoState::Loading; });
  return network.rewardedVideo().isLoaded();
}

/// Thread-safe record of closed-handler calls: which handler ran, and on which thread.
class CallLog {
 public:
  void record(int who) {
    const std::lock_guard lock(mutex_);
    calls_.push_back(who);
    threads_.push_back(std::this_thread::get_id());
  }
  std::vector<int> calls() const {
    const std::lock_guard lock(mutex_);
    return calls_;
  }
  std::vector<std::thread::id> threads() const {
    const std::lock_guard lock(mutex_);
    return threads_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<int> calls_;
  std::vector<std::thread::id> threads_;
};

}  // namespace engine::ads_test
