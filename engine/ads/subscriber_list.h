#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

/// Names one subscription; a default-constructed id names none.
struct SubscriptionId {
  std::uint64_t value = 0;
  /// True for an id handed out by subscribe().
  bool valid() const { return value != 0; }
  friend bool operator==(SubscriptionId, SubscriptionId) = default;
};

/// Thread-safe list of `void()` handlers called in subscription order.
/// notifyAll() calls handlers without holding the lock, so a handler may subscribe,
/// unsubscribe or notify again without deadlocking.
class SubscriberList {
 public:
  /// Adds a handler; an empty function is refused with an invalid id. Any thread.
  SubscriptionId subscribe(std::function<void()> handler);
  /// Removes a handler; false if unknown or already removed. Any thread. A handler that is
  /// running on another thread is not waited for, but is never started again.
  bool unsubscribe(SubscriptionId id);
  /// Number of live subscriptions.
  std::size_t size() const;
  /// Calls every handler subscribed when the call starts, in order, skipping any unsubscribed
  /// meanwhile; handlers subscribed during the call are first called next time.
  /// A handler that throws is caught; returns how many threw.
  std::size_t notifyAll() const;

 private:
  struct Entry;
  mutable std::mutex mutex_;
  std::vector<std::shared_ptr<Entry>> entries_;
  std::uint64_t nextId_ = 1;
};

}  // namespace engine
