#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/prefs/pref_changes.h"
#include "engine/prefs/pref_slot.h"
#include "engine/prefs/pref_store.h"

namespace engine {

/// Whether a PrefMap records PrefChanges for a later commit.
enum class ChangeTracking { Off, On };

/// The in-memory contents of a store behind one lock, with its write observer and (when tracking)
/// the changes not yet taken by a commit. Thread-safe. A read costs one hash of the key and no
/// allocation (none of either through a cell); the lock is held only for map work and the cells'
/// updates, never for disk or observer calls.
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
  /// The cell that follows `key` from now on, made on the first call for the key; lives as long as
  /// the map.
  const PrefCell& cellFor(std::string_view key);

  /// Hands over the changes recorded since the previous call and starts a new, empty record.
  PrefChanges takeChanges();
  /// Puts back changes whose commit failed, beneath any recorded since they were taken.
  void restoreChanges(PrefChanges failed);

 private:
  /// Hashes std::string and std::string_view alike, so a lookup by view makes no string. Not
  /// noexcept: that has the standard library keep each key's hash, so a lookup hashes only the
  /// key it is given.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  /// Hands a write of `key` to its cell, when it has one. Called under the lock.
  void publish(std::string_view key, const std::optional<PrefValue>& value);

  mutable std::mutex mutex_;
  std::unordered_map<std::string, PrefValue, KeyHash, std::equal_to<>> values_;
  /// The keys someone reads through a cell; a cell outlives its key's removal.
  std::unordered_map<std::string, std::unique_ptr<PrefCell>, KeyHash, std::equal_to<>> cells_;
  ChangeTracking tracking_;
  PrefChanges changes_;
  std::shared_ptr<const PrefWriteObserver> observer_;
};

}  // namespace engine
