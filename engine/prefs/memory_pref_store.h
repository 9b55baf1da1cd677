#pragma once

#include "engine/prefs/map_pref_store.h"
#include "engine/prefs/pref_map.h"

namespace engine {

/// A PrefStore that lives only in memory: for tests, tools and a fallback when no file can be opened.
/// endFrame() and flush() do nothing.
class MemoryPrefStore final : public MapPrefStore {
 public:
  MemoryPrefStore();

  void endFrame() override;
  void flush() override;

 private:
};

}  // namespace engine
