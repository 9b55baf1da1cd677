#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/pref_changes.h"
#include "engine/prefs/pref_store.h"

namespace engine {

/// Whether a PrefMap records PrefChanges for a later commit.
enum class ChangeTracking { Off, On };

/// The in-memory contents of a store behind one mutex, with its write observer and (when tracking)
/// the changes not yet taken by a commit. Thread-safe.
class PrefMap {
 public:
  PrefMap(ChangeTracking tracking, std::vector<PrefEntry> initial);

  std::optional<PrefValue> get(std::string_view key) const;
  /// Stores the value, then calls the observer outside the lock.
  void set(std::string_view key, PrefValue value);
  void remove(std::string_view key);
  void clear();
  std::vector<PrefEntry> entries() const;
  void setWriteObserver(PrefWriteObserver observer);

  /// Hands over the changes recorded since the previous call and starts a new, empty record.
  PrefChanges takeChanges();
  /// Puts back changes whose commit failed, beneath any recorded since they were taken.
  void restoreChanges(PrefChanges failed);

 private:
  mutable std::mutex mutex_;
  std::map<std::string, PrefValue, std::less<>> values_;
  ChangeTracking tracking_;
  PrefChanges changes_;
  std::shared_ptr<const PrefWriteObserver> observer_;
};

}  // namespace engine
