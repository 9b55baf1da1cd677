#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/prefs/key_value_storage.h"

namespace engine::test {

/// An in-memory KeyValueStorage. A test reads and edits its items directly, can give it a quota or make
/// it refuse some keys or every call, and reads back the writes that reached it.
class FakeKeyValueStorage final : public KeyValueStorage {
 public:
  using Items = std::map<std::string, std::string, std::less<>>;

  std::optional<std::string> getItem(std::string_view key) const override {
    const auto found = items_.find(key);
    if (unavailable_ || found == items_.end()) {
      return std::nullopt;
    }
    return found->second;
  }

  bool setItem(std::string_view key, std::string_view value) override {
    if (unavailable_ || refusedKeys_.contains(key) || !fits(key, value)) {
      calls_.push_back("refused set " + std::string(key) + "=" + std::string(value));
      return false;
    }
    items_.insert_or_assign(std::string(key), std::string(value));
    calls_.push_back("set " + std::string(key) + "=" + std::string(value));
    return true;
  }

  bool removeItem(std::string_view key) override {
    if (unavailable_ || refusedKeys_.contains(key)) {
      calls_.push_back("refused remove " + std::string(key));
      return false;
    }
    if (const auto found = items_.find(key); found != items_.end()) {
      items_.erase(found);
    }
    calls_.push_back("remove " + std::string(key));
    return true;
  }

  std::optional<std::vector<std::string>> keysWithPrefix(std::string_view prefix) const override {
    if (unavailable_) {
      return std::nullopt;
    }
    // Newest-first, as a storage that lists in no particular order might.
    std::vector<std::string> keys;
    for (auto item = items_.rbegin(); item != items_.rend(); ++item) {
      if (item->first.starts_with(prefix)) {
        keys.push_back(item->first);
      }
    }
    return keys;
  }

  /// The items, for a test to read or damage.
  Items& items() { return items_; }
  /// The sets and removals asked for since the last call, refused ones included, in order.
  std::vector<std::string> takeCalls() { return std::exchange(calls_, {}); }
  /// Every call fails, as when the browser turns storage off.
  void setUnavailable(bool unavailable) { unavailable_ = unavailable; }
  /// Sets and removals of these keys are refused.
  void setRefusedKeys(std::set<std::string, std::less<>> keys) { refusedKeys_ = std::move(keys); }
  /// Refuses a set that would take the bytes of all keys and values past `bytes`; nullopt for no limit.
  void setQuota(std::optional<std::size_t> bytes) { quota_ = bytes; }
  /// The bytes of all keys and values, as the quota counts them.
  std::size_t usedBytes() const {
    std::size_t used = 0;
    for (const auto& [key, value] : items_) {
      used += key.size() + value.size();
    }
    return used;
  }

 private:
  bool fits(std::string_view key, std::string_view value) const {
    if (!quota_) {
      return true;
    }
    const auto found = items_.find(key);
    const std::size_t freed = found == items_.end() ? 0 : found->first.size() + found->second.size();
    return usedBytes() - freed + key.size() + value.size() <= *quota_;
  }

  Items items_;
  std::vector<std::string> calls_;
  bool unavailable_ = false;
  std::set<std::string, std::less<>> refusedKeys_;
  std::optional<std::size_t> quota_;
};

}  // namespace engine::test
