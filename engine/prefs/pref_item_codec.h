#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/prefs/pref_value.h"

namespace engine {

// How KeyValuePrefStore writes one preference as a text item. Everything written is printable ASCII,
// so it passes unchanged through storages that hold UTF-16 or UTF-8 strings.

/// The key as item text: bytes 0x20-0x7e other than '%' as themselves, every other byte as '%' and two
/// upper-case hex digits ("a/b%" is "a/b%25", "\xff" is "%FF", the empty key is the empty text).
std::string encodeItemKey(std::string_view key);

/// The key behind `text`; nullopt unless `text` is exactly what encodeItemKey() writes for some key,
/// so no two texts name the same key.
std::optional<std::string> decodeItemKey(std::string_view text);

/// The value as item text: "i:" and the int in decimal, or "f:" and the float's 32-bit pattern as
/// eight lower-case hex digits (so -0, subnormals and NaN payloads read back bit for bit).
std::string encodeItemValue(const PrefValue& value);

/// The value behind `text`; nullopt for an unknown type letter, a missing colon, an int that is not
/// plain 32-bit decimal, or a float that is not exactly eight lower-case hex digits.
std::optional<PrefValue> decodeItemValue(std::string_view text);

}  // namespace engine
