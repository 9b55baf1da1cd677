#pragma once

#include "engine/prefs/pref_map.h"
#include "engine/prefs/pref_store.h"

namespace engine {

/// The part every store shares: reads and writes served by an in-memory PrefMap. A store adds
/// where the map's changes go at endFrame() and flush().
class MapPrefStore : public PrefStore {
 public:
  std::optional<PrefValue> get(std::string_view key) const final;
  void set(std::string_view key, PrefValue value) final;
  void remove(std::string_view key) final;
  void clear() final;
  std::vector<PrefEntry> entries() const final;
  void setWriteObserver(PrefWriteObserver observer) final;
  PrefSlot slot(std::string_view key) final;

 protected:
  MapPrefStore(ChangeTracking tracking, std::vector<PrefEntry> initial) : map_(tracking, std::move(initial)) {}

  PrefMap map_;
};

}  // namespace engine
