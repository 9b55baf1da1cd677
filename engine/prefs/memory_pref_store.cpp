#include "engine/prefs/memory_pref_store.h"

#include <utility>

namespace engine {

MemoryPrefStore::MemoryPrefStore() : MapPrefStore(ChangeTracking::Off, {}) {}

void MemoryPrefStore::endFrame() {}

void MemoryPrefStore::flush() {}

}  // namespace engine
