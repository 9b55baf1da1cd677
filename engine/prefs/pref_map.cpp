/*
 * Holds preference values in a hash map behind one mutex and mirrors writes into the key's cell,
 * if it has one, and into the change record, if tracking is on. These updates share one locked
 * section, so they agree on the order of writes. Changes leave through takeChanges() and come back
 * through restoreChanges() when their commit fails.
 */
#include "engine/prefs/pref_map.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace engine {

PrefMap::PrefMap(ChangeTracking tracking, std::vector<PrefEntry> initial) : tracking_(tracking) {
  // Initial entries are not recorded as changes; for a duplicate key the last one wins.
  for (PrefEntry& entry : initial) {
    values_.insert_or_assign(std::move(entry.key), entry.value);
  }
}

std::optional<PrefValue> PrefMap::get(std::string_view key) const {
  const std::lock_guard lock(mutex_);
  const auto found = values_.find(key);
  return found == values_.end() ? std::nullopt : std::optional<PrefValue>(found->second);
}

void PrefMap::set(std::string_view key, PrefValue value) {
  std::shared_ptr<const PrefWriteObserver> observer;
  {
    const std::lock_guard lock(mutex_);
    if (const auto found = values_.find(key); found != values_.end()) {
      found->second = value;
    } else {
      values_.emplace(std::string(key), value);
    }
    publish(key, value);
    if (tracking_ == ChangeTracking::On) {
      if (const auto found = changes_.writes.find(key); found != changes_.writes.end()) {
        found->second = value;
      } else {
        changes_.writes.emplace(std::string(key), value);
      }
    }
    // The shared pointer keeps the observer alive if it is replaced during the call, and calling
    // it unlocked lets it use this map without deadlock.
    observer = observer_;
  }
  if (observer) {
    (*observer)(key, value);
  }
}

void PrefMap::remove(std::string_view key) {
  const std::lock_guard lock(mutex_);
  const auto found = values_.find(key);
  // Removing an absent key records no change.
  if (found == values_.end()) {
    return;
  }
  values_.erase(found);
  publish(key, std::nullopt);
  if (tracking_ == ChangeTracking::On) {
    if (const auto change = changes_.writes.find(key); change != changes_.writes.end()) {
      // Kept as a removal instead of being dropped, since an earlier commit may have stored the
      // key.
      change->second = std::nullopt;
    } else {
      changes_.writes.emplace(std::string(key), std::nullopt);
    }
  }
}

void PrefMap::clear() {
  const std::lock_guard lock(mutex_);
  values_.clear();
  // Cells are emptied but not destroyed, because callers hold references to them.
  for (const auto& [key, cell] : cells_) cell->store(std::nullopt);
  if (tracking_ == ChangeTracking::On) {
    changes_.cleared = true;
    // The cleared flag covers older writes: set a, clear, set b leaves the flag and b alone.
    changes_.writes.clear();
  }
}

std::vector<PrefEntry> PrefMap::entries() const {
  std::vector<PrefEntry> result;
  {
    const std::lock_guard lock(mutex_);
    result.reserve(values_.size());
    for (const auto& [key, value] : values_) {
      result.push_back(PrefEntry{.key = key, .value = value});
    }
  }
  // The hash map has no useful order; sorting the copy here keeps that work outside the lock.
  std::sort(result.begin(), result.end(), [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
  return result;
}

void PrefMap::setWriteObserver(PrefWriteObserver observer) {
  // An empty function becomes a null pointer, which set() skips.
  auto shared = observer ? std::make_shared<const PrefWriteObserver>(std::move(observer)) : nullptr;
  const std::lock_guard lock(mutex_);
  observer_ = std::move(shared);
}

const PrefCell& PrefMap::cellFor(std::string_view key) {
  const std::lock_guard lock(mutex_);
  if (const auto found = cells_.find(key); found != cells_.end()) return *found->second;
  auto cell = std::make_unique<PrefCell>();
  if (const auto value = values_.find(key); value != values_.end()) cell->store(value->second);
  // The cell is allocated separately, so the returned reference survives rehashing of the map.
  return *cells_.emplace(std::string(key), std::move(cell)).first->second;
}

void PrefMap::publish(std::string_view key, const std::optional<PrefValue>& value) {
  if (cells_.empty()) return;
  if (const auto found = cells_.find(key); found != cells_.end()) found->second->store(value);
}

PrefChanges PrefMap::takeChanges() {
  const std::lock_guard lock(mutex_);
  return std::exchange(changes_, PrefChanges{});
}

void PrefMap::restoreChanges(PrefChanges failed) {
  const std::lock_guard lock(mutex_);
  // The failed changes are older, so the current ones go on top: a failed a=1 with a newer a=2
  // leaves 2, and a newer clear discards the failed writes.
  appendChanges(failed, std::move(changes_));
  changes_ = std::move(failed);
}

}  // namespace engine
