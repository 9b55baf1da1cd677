#pragma once

#include "engine/prefs/map_pref_store.h"
#include "engine/prefs/pref_map.h"

namespace engine {

/// A PrefStore that lives only in memory: for tests, tools and a fallback when no file can be
/// written. endFrame() and flush() do nothing.
class MemoryPrefStore final : public MapPrefStore {
 public:
  MemoryPrefStore();
  /// Starts from `initial` (what could still be read of a store that cannot be written).
  explicit MemoryPrefStore(std::vector<PrefEntry> initial);

  void endFrame() override;
  void flush() override;
  bool durable() const override { return false; }
};

}  // namespace engine
