#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/prefs/pref_changes.h"
#include "engine/prefs/pref_store.h"

namespace engine {

/// Whether a PrefMap records PrefChanges for a later commit.
enum class ChangeTracking { Off, On };

/// The in-memory contents of a store behind one lock, with its write observer and (when tracking)
/// the changes not yet taken by a commit. Thread-safe. A read costs one hash of the key and no
/// allocation; the lock is held only for map work, never for disk or observer calls.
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
  /// Hashes std::string and std::string_view alike, so a lookup by view makes no string. Reads
  /// the key eight bytes at a time; every byte counts. Not noexcept: that has the standard
  /// library keep each key's hash, so a lookup hashes only the key it is given.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const {
      constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
      std::uint64_t hash = key.size() * kMultiplier;
      std::size_t at = 0;
      for (; at + 8 <= key.size(); at += 8) {
        std::uint64_t chunk;
        std::memcpy(&chunk, key.data() + at, 8);
        hash = (hash ^ chunk) * kMultiplier;
        hash ^= hash >> 29;
      }
      if (at < key.size()) {
        std::uint64_t tail = 0;
        std::memcpy(&tail, key.data() + at, key.size() - at);
        hash = (hash ^ tail) * kMultiplier;
        hash ^= hash >> 29;
      }
      return static_cast<std::size_t>(hash ^ (hash >> 32));
    }
  };
  mutable std::mutex mutex_;
  std::unordered_map<std::string, PrefValue, KeyHash, std::equal_to<>> values_;
  ChangeTracking tracking_;
  PrefChanges changes_;
  std::shared_ptr<const PrefWriteObserver> observer_;
};

}  // namespace engine
