#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A string-to-string storage that keeps its items across runs (the browser's localStorage, a test
/// fake). Each call either happens whole or not at all; none of them throws.
class KeyValueStorage {
 public:
  virtual ~KeyValueStorage() = default;
  KeyValueStorage(const KeyValueStorage&) = delete;
  KeyValueStorage& operator=(const KeyValueStorage&) = delete;
  KeyValueStorage(KeyValueStorage&&) = delete;
  KeyValueStorage& operator=(KeyValueStorage&&) = delete;

  /// The item under `key`; nullopt when there is none or the storage cannot be read.
  virtual std::optional<std::string> getItem(std::string_view key) const = 0;
  /// Stores `value` under `key`; false when the storage refused (quota, storage turned off) and
  /// nothing changed.
  virtual bool setItem(std::string_view key, std::string_view value) = 0;
  /// Forgets `key` (true when it was not there either); false when the storage refused.
  virtual bool removeItem(std::string_view key) = 0;
  /// Every key that starts with `prefix`, in no particular order; nullopt when the storage cannot be read.
  virtual std::optional<std::vector<std::string>> keysWithPrefix(std::string_view prefix) const = 0;

 protected:
  KeyValueStorage() = default;
};

}  // namespace engine
