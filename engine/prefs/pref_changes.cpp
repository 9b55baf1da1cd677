/*
 * Merges one record of changes into another and replays a record over a list of entries. Both
 * treat a clear as discarding older data, and let the newer write of a key win.
 */
#include "engine/prefs/pref_changes.h"

#include <utility>

namespace engine {

void appendChanges(PrefChanges& earlier, PrefChanges later) {
  if (later.cleared) {
    // Earlier writes happened before the clear, so keeping them would bring wiped keys back.
    earlier = std::move(later);
    return;
  }
  for (auto& [key, value] : later.writes) {
    earlier.writes.insert_or_assign(key, std::move(value));
  }
}

std::vector<PrefEntry> withChanges(std::vector<PrefEntry> entries, const PrefChanges& changes) {
  // The ordered map keeps the result sorted by key.
  std::map<std::string, PrefValue, std::less<>> values;
  if (!changes.cleared) {
    for (PrefEntry& entry : entries) {
      values.insert_or_assign(std::move(entry.key), entry.value);
    }
  }
  for (const auto& [key, value] : changes.writes) {
    if (value) {
      values.insert_or_assign(key, *value);
    } else {
      values.erase(key);
    }
  }
  std::vector<PrefEntry> result;
  result.reserve(values.size());
  for (auto& [key, value] : values) {
    result.push_back(PrefEntry{.key = key, .value = value});
  }
  return result;
}

}  // namespace engine
