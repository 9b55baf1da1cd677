#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// The two kinds of value a preference can hold; each key has exactly one.
enum class PrefType { Int, Float };

/// A preference value: a 32-bit signed integer or a 32-bit float.
using PrefValue = std::variant<std::int32_t, float>;

/// One stored preference, as listed by PrefStore::entries().
struct PrefEntry {
  std::string key;
  PrefValue value;

  friend bool operator==(const PrefEntry&, const PrefEntry&) = default;
};

/// The type held by `value`.
PrefType prefTypeOf(const PrefValue& value);

/// "int" or "float": the tag that parsePrefValue() expects before the colon.
std::string_view prefTypeName(PrefType type);

/// Parses command-line text "int:<decimal>" or "float:<number>". Returns nullopt for an unknown tag,
/// trailing or leading garbage, an int outside 32 bits, or a float that is out of range or not finite.
std::optional<PrefValue> parsePrefValue(std::string_view text);

/// The value as text without its tag: ints in decimal, floats as the shortest text that reads back
/// to the same float.
std::string formatPrefValue(const PrefValue& value);

}  // namespace engine
