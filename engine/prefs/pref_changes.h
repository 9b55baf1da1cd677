#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/pref_value.h"

namespace engine {

/// Writes made since the last commit, reduced to their end result per key.
struct PrefChanges {
  /// Every previously committed key was removed before `writes` happened.
  bool cleared = false;
  /// Final value per written key; nullopt means the key was removed.
  std::map<std::string, std::optional<PrefValue>, std::less<>> writes;

  bool empty() const noexcept { return !cleared && writes.empty(); }
};

/// Folds `later` into `earlier`, leaving in `earlier` the changes of both made one after the other.
void appendChanges(PrefChanges& earlier, PrefChanges later);

/// `entries` (sorted by key, as PrefStore::entries() gives them) with `changes` made on them, still
/// sorted.
std::vector<PrefEntry> withChanges(std::vector<PrefEntry> entries, const PrefChanges& changes);

}  // namespace engine
