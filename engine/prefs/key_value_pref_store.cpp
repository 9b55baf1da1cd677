// Durability. Writes land in an in-memory map (reads never touch the storage) that also records, per
// key, what changed since the last commit. endFrame() hands those changes to the storage one item at a
// time: removals first, since they free room under a quota, then sets. A storage has no transactions,
// so each item lands or not on its own; whatever was refused is put back beneath newer changes and
// tried again next frame. In the browser, an item has reached the browser itself once
// localStorage.setItem() returns, so it survives the page being closed, reloaded or killed; the browser
// writes it to disk on its own shortly after.
//
// Opening. Every item under the item prefix is decoded (pref_item_codec.h). One that does not decode
// is copied under the aside prefix, to a free name, and only then removed, so nothing is ever lost;
// the store starts from the items that did decode.
#include "engine/prefs/key_value_pref_store.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/prefs/pref_item_codec.h"

namespace engine {
namespace {

/// "1 item", "3 items".
std::string countOf(std::size_t count, std::string_view noun) {
  return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

/// Copies the item `itemKey` (holding `text`) to a free name starting with `asideName`, then removes
/// it. Returns the name it was kept under, or nullopt when the storage refused and the item stayed.
std::optional<std::string> setAside(KeyValueStorage& storage, const std::string& itemKey, const std::string& text,
                                    const std::string& asideName) {
  std::string aside = asideName;
  for (int copy = 2; storage.getItem(aside).has_value(); ++copy) {
    aside = asideName + "~" + std::to_string(copy);
  }
  if (!storage.setItem(aside, text)) {
    return std::nullopt;
  }
  if (!storage.removeItem(itemKey)) {
    storage.removeItem(aside);
    return std::nullopt;
  }
  return aside;
}

/// The items that did not decode, for the opening's one line.
struct Unreadable {
  std::size_t count = 0;
  std::size_t keptAside = 0;
  /// The first one and why it did not decode.
  std::string first;
  /// Where the first one was kept; empty when it stayed in place.
  std::string firstAside;
};

std::string openingNotice(const std::string& name, const Unreadable& unreadable, std::size_t loaded,
                          const KeyValuePrefStoreOptions& options) {
  std::string line = name + " had " + countOf(unreadable.count, "unreadable item") + " (" + unreadable.first + ")";
  if (unreadable.count == 1 && unreadable.keptAside == 1) {
    line += "; kept it as " + unreadable.firstAside;
  } else if (unreadable.keptAside > 0) {
    line += "; kept " + std::to_string(unreadable.keptAside) + " under " + options.asidePrefix;
  }
  if (const std::size_t stayed = unreadable.count - unreadable.keptAside; stayed > 0) {
    line += "; the storage refused to move " + std::to_string(stayed) + " aside, left in place";
  }
  return line + (loaded == 0 ? "; started empty" : "; started from the other " + countOf(loaded, "item"));
}

}  // namespace

std::unique_ptr<KeyValuePrefStore> KeyValuePrefStore::open(KeyValueStorage& storage, PrefReport report,
                                                           const KeyValuePrefStoreOptions& options) {
  const std::string name = "preference store " + options.itemPrefix;
  const auto say = [&report](const std::string& line) {
    if (report) {
      report(line);
    }
  };
  const std::string& items = options.itemPrefix;
  const std::string& aside = options.asidePrefix;
  if (items.empty() || aside.empty() || items.starts_with(aside) || aside.starts_with(items)) {
    say(name + " could not be opened: its prefix and the aside prefix \"" + aside +
        "\" must not be empty nor begin one another");
    return nullptr;
  }
  std::optional<std::vector<std::string>> itemKeys = storage.keysWithPrefix(items);
  if (!itemKeys) {
    say(name + " could not be opened: the storage cannot be read");
    return nullptr;
  }
  std::sort(itemKeys->begin(), itemKeys->end());

  std::vector<PrefEntry> entries;
  Unreadable unreadable;
  for (const std::string& itemKey : *itemKeys) {
    const std::optional<std::string> text = storage.getItem(itemKey);
    if (!text) {
      continue;
    }
    const std::string_view encodedKey = std::string_view(itemKey).substr(items.size());
    const std::optional<std::string> key = decodeItemKey(encodedKey);
    const std::optional<PrefValue> value = decodeItemValue(*text);
    if (key && value) {
      entries.push_back(PrefEntry{.key = *key, .value = *value});
      continue;
    }
    const std::optional<std::string> keptAs = setAside(storage, itemKey, *text, aside + std::string(encodedKey));
    if (unreadable.count == 0) {
      unreadable.first = itemKey + ": " + (key ? "no valid value" : "a badly escaped key");
      unreadable.firstAside = keptAs.value_or("");
    }
    ++unreadable.count;
    unreadable.keptAside += keptAs ? 1 : 0;
  }
  if (unreadable.count > 0) {
    say(openingNotice(name, unreadable, entries.size(), options));
  }
  return std::unique_ptr<KeyValuePrefStore>(
      new KeyValuePrefStore(storage, std::move(report), items, std::move(entries)));
}

KeyValuePrefStore::KeyValuePrefStore(KeyValueStorage& storage, PrefReport report, std::string itemPrefix,
                                     std::vector<PrefEntry> initial)
    : MapPrefStore(ChangeTracking::On, initial),
      storage_(storage),
      report_(std::move(report)),
      itemPrefix_(std::move(itemPrefix)) {
  for (PrefEntry& entry : initial) {
    stored_.insert(std::move(entry.key));
  }
}

KeyValuePrefStore::~KeyValuePrefStore() {
  flush();
}

void KeyValuePrefStore::endFrame() {
  commit();
}

void KeyValuePrefStore::flush() {
  commit();
}

std::string KeyValuePrefStore::lastWriteError() const {
  const std::lock_guard lock(writeMutex_);
  return lastWriteError_;
}

std::string KeyValuePrefStore::itemKey(std::string_view key) const {
  return itemPrefix_ + encodeItemKey(key);
}

void KeyValuePrefStore::commit() {
  std::string notice;
  {
    const std::lock_guard lock(writeMutex_);
    PrefChanges changes = map_.takeChanges();
    if (changes.empty()) {
      return;
    }
    // What the storage refused, as plain writes: a clear that was only partly made is put back as the
    // removals still owed, so keys written after it are not removed again.
    PrefChanges refused;
    std::string firstRefused;
    const auto refuse = [&](const std::string& key, std::optional<PrefValue> value) {
      if (firstRefused.empty()) {
        firstRefused = itemKey(key);
      }
      refused.writes.insert_or_assign(key, value);
    };
    const auto removeStored = [&](const std::string& key) {
      if (storage_.removeItem(itemKey(key))) {
        stored_.erase(key);
      } else {
        refuse(key, std::nullopt);
      }
    };
    if (changes.cleared) {
      std::vector<std::string> owed;
      std::copy_if(stored_.begin(), stored_.end(), std::back_inserter(owed),
                   [&](const std::string& key) { return !changes.writes.contains(key); });
      std::for_each(owed.begin(), owed.end(), removeStored);
    }
    for (const auto& [key, value] : changes.writes) {
      if (!value && stored_.contains(key)) {
        removeStored(key);
      }
    }
    for (const auto& [key, value] : changes.writes) {
      if (value) {
        if (storage_.setItem(itemKey(key), encodeItemValue(*value))) {
          stored_.insert(key);
        } else {
          refuse(key, value);
        }
      }
    }

    if (refused.empty()) {
      lastWriteError_.clear();
      failureReported_ = false;
      return;
    }
    lastWriteError_ =
        "the storage refused " + countOf(refused.writes.size(), "write") + " (the first to " + firstRefused + ")";
    if (!failureReported_) {
      failureReported_ = true;
      notice =
          "preference store " + itemPrefix_ + ": " + lastWriteError_ + "; kept in memory and tried again every frame";
    }
    map_.restoreChanges(std::move(refused));
  }
  if (!notice.empty() && report_) {
    report_(notice);
  }
}

}  // namespace engine
