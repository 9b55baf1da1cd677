#include "engine/prefs/memory_pref_store.h"

#include <utility>

namespace engine {

MemoryPrefStore::MemoryPrefStore() : map_(ChangeTracking::Off, {}) {}

std::optional<PrefValue> MemoryPrefStore::get(std::string_view key) const {
  return map_.get(key);
}

void MemoryPrefStore::set(std::string_view key, PrefValue value) {
  map_.set(key, value);
}

void MemoryPrefStore::remove(std::string_view key) {
  map_.remove(key);
}

void MemoryPrefStore::clear() {
  map_.clear();
}

std::vector<PrefEntry> MemoryPrefStore::entries() const {
  return map_.entries();
}

void MemoryPrefStore::endFrame() {}

void MemoryPrefStore::flush() {}

void MemoryPrefStore::setWriteObserver(PrefWriteObserver observer) {
  map_.setWriteObserver(std::move(observer));
}

}  // namespace engine
