#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "engine/prefs/key_value_storage.h"
#include "engine/prefs/map_pref_store.h"
#include "engine/prefs/pref_map.h"

namespace engine {

/// Settings for KeyValuePrefStore::open().
struct KeyValuePrefStoreOptions {
  /// Every preference is the item itemPrefix + its encoded key (see pref_item_codec.h). Items under
  /// neither prefix are never read nor touched.
  std::string itemPrefix = "prefs/";
  /// Where an unreadable item is kept: asidePrefix + its name after itemPrefix. Neither prefix may be
  /// empty or begin the other.
  std::string asidePrefix = "prefs-corrupt/";
};

/// A PrefStore kept as text items of a KeyValueStorage (the browser's localStorage): an in-memory map
/// written to the storage at the end of every frame that changed it. Every method may be called from
/// any thread; endFrame() normally runs on the main thread.
class KeyValuePrefStore final : public MapPrefStore {
 public:
  /// Loads every item under the item prefix of `storage`, which must outlive the store. An unreadable
  /// item is moved under the aside prefix (never deleted) and the store starts from the rest; that is
  /// told once through `report` (which may be empty). Returns null, after reporting why, when the
  /// storage cannot be listed or the prefixes are unusable.
  static std::unique_ptr<KeyValuePrefStore> open(KeyValueStorage& storage, PrefReport report,
                                                 const KeyValuePrefStoreOptions& options = {});

  /// Flushes.
  ~KeyValuePrefStore() override;

  /// Writes to the storage the keys changed since the last write, removals first so they free room;
  /// touches the storage not at all when nothing changed.
  void endFrame() override;
  /// Same as endFrame(): a storage has no lock to wait for.
  void flush() override;

  /// Why the latest write to the storage failed, empty after one that succeeded whole. Refused writes
  /// stay in memory and are retried by every endFrame() and flush(); each run of failures is reported
  /// once.
  std::string lastWriteError() const;
  std::string unsavedReason() const override { return lastWriteError(); }

 private:
  KeyValuePrefStore(KeyValueStorage& storage, PrefReport report, std::string itemPrefix,
                    std::vector<PrefEntry> initial);

  void commit();
  std::string itemKey(std::string_view key) const;

  KeyValueStorage& storage_;
  const PrefReport report_;
  const std::string itemPrefix_;
  /// Held for a whole commit, from taking the changes to writing them, so commits land in order.
  mutable std::mutex writeMutex_;
  /// The keys whose item is in the storage.
  std::set<std::string, std::less<>> stored_;
  std::string lastWriteError_;
  bool failureReported_ = false;
};

}  // namespace engine
