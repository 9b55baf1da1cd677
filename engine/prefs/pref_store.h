#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/pref_slot.h"
#include "engine/prefs/pref_value.h"

namespace engine {

/// Receives one line about a store worth showing once (stderr, the developer log, the page's
/// console).
using PrefReport = std::function<void(std::string_view line)>;

/// Told of each set() after it is applied, on the thread that wrote, outside the store's lock (so it
/// may read the store). Not called for remove() or clear().
using PrefWriteObserver = std::function<void(std::string_view key, PrefValue value)>;

/// Typed key/value preferences: saved progress and a message board between scripts. Keys are exact,
/// case-sensitive byte strings (the empty string included). Every method may be called from any thread;
/// reads never touch the disk.
class PrefStore {
 public:
  virtual ~PrefStore() = default;
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;
  PrefStore(PrefStore&&) = delete;
  PrefStore& operator=(PrefStore&&) = delete;

  /// The value under `key`, or nullopt when the key is not stored.
  virtual std::optional<PrefValue> get(std::string_view key) const = 0;
  /// Stores `value` under `key`, replacing the previous value and its type, then tells the observer.
  virtual void set(std::string_view key, PrefValue value) = 0;
  /// Forgets `key`; no effect when it is not stored.
  virtual void remove(std::string_view key) = 0;
  /// Forgets every key.
  virtual void clear() = 0;
  /// Every stored preference, sorted by key bytes.
  virtual std::vector<PrefEntry> entries() const = 0;
  /// Called by the engine at the end of every frame: once it returns, the frame's writes survive the
  /// process being killed.
  virtual void endFrame() = 0;
  /// Same guarantee as endFrame() for every write made so far; callable any time (quit, command line).
  virtual void flush() = 0;
  /// Replaces the write observer; an empty function removes it.
  virtual void setWriteObserver(PrefWriteObserver observer) = 0;
  /// Why some writes made so far would be lost if the process ended now (a full disk, a read-only
  /// file, another process's lock); empty when none would. A store keeps such writes in memory and
  /// tries them again.
  virtual std::string unsavedReason() const { return {}; }
  /// False for a store that keeps what is written only as long as the process lives (in memory);
  /// saving to it cannot succeed.
  virtual bool durable() const { return true; }
  /// Asks a store that keeps a backup to bring it up to every write made so far, off the calling
  /// thread where it can (call it at moments worth restoring to, such as after a level's outcome);
  /// no effect on a store without one.
  virtual void refreshBackup() {}
  /// A reader of `key` for a caller that asks every frame: it reads what get(key) would, without a
  /// lookup. Valid while the store lives; the key need not be stored yet.
  virtual PrefSlot slot(std::string_view key) = 0;

  /// The int under `key`; 0 when the key is missing or holds a float.
  std::int32_t getInt(std::string_view key) const;
  /// The float under `key`; 0.0f when the key is missing or holds an int.
  float getFloat(std::string_view key) const;
  /// Makes `key` an int key holding `value`.
  void setInt(std::string_view key, std::int32_t value) { set(key, PrefValue{value}); }
  /// Makes `key` a float key holding `value`.
  void setFloat(std::string_view key, float value) { set(key, PrefValue{value}); }
  /// Whether `key` holds a value of either type.
  bool contains(std::string_view key) const { return get(key).has_value(); }

 protected:
  PrefStore() = default;
};

}  // namespace engine
