/*
 * Builds a map-backed store with change tracking switched off, so the two commit hooks have
 * nothing to write.
 */
#include "engine/prefs/memory_pref_store.h"

#include <utility>

namespace engine {

MemoryPrefStore::MemoryPrefStore() : MapPrefStore(ChangeTracking::Off, {}) {}

MemoryPrefStore::MemoryPrefStore(std::vector<PrefEntry> initial) : MapPrefStore(ChangeTracking::Off, std::move(initial)) {}

void MemoryPrefStore::endFrame() {}

void MemoryPrefStore::flush() {}

}  // namespace engine
