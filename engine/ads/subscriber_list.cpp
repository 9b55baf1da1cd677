/*
 * Keeps each handler in a shared entry, in subscription order. The mutex guards the list and the
 * id counter, while an entry's active flag carries a removal to a notifyAll() that is already
 * walking its own copy of the list.
 */
#include "engine/ads/subscriber_list.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace engine {

struct SubscriberList::Entry {
  SubscriptionId id;
  std::function<void()> handler;
  std::atomic<bool> active{true};
};

SubscriptionId SubscriberList::subscribe(std::function<void()> handler) {
  if (!handler) return {};
  auto entry = std::make_shared<Entry>();
  entry->handler = std::move(handler);
  const std::lock_guard lock(mutex_);
  // Counting starts at 1, so no subscription gets 0, the invalid id.
  entry->id = SubscriptionId{nextId_++};
  entries_.push_back(entry);
  return entry->id;
}

bool SubscriberList::unsubscribe(SubscriptionId id) {
  std::shared_ptr<Entry> removed;
  {
    const std::lock_guard lock(mutex_);
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [id](const std::shared_ptr<Entry>& entry) { return entry->id == id; });
    if (it == entries_.end()) return false;
    removed = std::move(*it);
    entries_.erase(it);
  }
  // Reaches copies taken before the erase: when handler A removes B during a notification, the
  // loop finds B inactive and skips it.
  removed->active.store(false);
  return true;
}

std::size_t SubscriberList::size() const {
  const std::lock_guard lock(mutex_);
  return entries_.size();
}

std::size_t SubscriberList::notifyAll() const {
  std::vector<std::shared_ptr<Entry>> snapshot;
  {
    const std::lock_guard lock(mutex_);
    // Copied pointers keep entries alive while handlers change entries_.
    snapshot = entries_;
  }
  std::size_t failures = 0;
  for (const std::shared_ptr<Entry>& entry : snapshot) {
    if (!entry->active.load()) continue;
    try {
      entry->handler();
    } catch (...) {
      ++failures;
    }
  }
  return failures;
}

}  // namespace engine
