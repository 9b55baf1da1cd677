/*
 * Hands each preference call straight to map_, with no storage work here; a derived store such as
 * KeyValuePrefStore later takes the changes from that map.
 */
#include "engine/prefs/map_pref_store.h"

#include <utility>

namespace engine {

std::optional<PrefValue> MapPrefStore::get(std::string_view key) const {
  return map_.get(key);
}

void MapPrefStore::set(std::string_view key, PrefValue value) {
  map_.set(key, value);
}

void MapPrefStore::remove(std::string_view key) {
  map_.remove(key);
}

void MapPrefStore::clear() {
  map_.clear();
}

std::vector<PrefEntry> MapPrefStore::entries() const {
  return map_.entries();
}

void MapPrefStore::setWriteObserver(PrefWriteObserver observer) {
  // Moved because the by-value parameter already belongs to this call.
  map_.setWriteObserver(std::move(observer));
}

PrefSlot MapPrefStore::slot(std::string_view key) {
  return PrefSlot(map_.cellFor(key));
}

}  // namespace engine
