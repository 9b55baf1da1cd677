#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/key_value_storage.h"

namespace engine {

/// The browser's window.localStorage, shared by every page of the site. Keys and values cross as UTF-8
/// text: one holding a NUL byte is refused, and bytes that are not UTF-8 do not come back the same.
/// Every call answers false or nullopt when the browser refuses (storage turned off, private mode,
/// quota). Only in the Emscripten build.
class LocalStorage final : public KeyValueStorage {
 public:
  LocalStorage() = default;

  std::optional<std::string> getItem(std::string_view key) const override;
  bool setItem(std::string_view key, std::string_view value) override;
  bool removeItem(std::string_view key) override;
  std::optional<std::vector<std::string>> keysWithPrefix(std::string_view prefix) const override;
};

/// Asks the browser to spare the site's storage when space runs short (navigator.storage.persist()).
/// The browser answers later, perhaps after asking the player, and the answer is not awaited. False
/// where the browser has no such request.
bool requestPersistentStorage();

}  // namespace engine
