/*
 * Converts preference values to and from text. Parsing picks the number parser by the tag before
 * the colon, while formatting leaves the tag out, so its result needs one added before it can be
 * parsed again.
 */
#include "engine/prefs/pref_value.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "engine/core/number_text.h"

namespace engine {
namespace {

template <typename Number>
std::optional<Number> parseWhole(std::string_view text) {
  Number number{};
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  // from_chars stops at the first character it cannot use, so "12x" parses as 12 with stop at the
  // x; only a full match counts.
  if (text.empty() || error != std::errc{} || stop != end) {
    return std::nullopt;
  }
  return number;
}

}  // namespace

PrefType prefTypeOf(const PrefValue& value) {
  return std::holds_alternative<std::int32_t>(value) ? PrefType::Int : PrefType::Float;
}

std::string_view prefTypeName(PrefType type) {
  return type == PrefType::Int ? "int" : "float";
}

std::optional<PrefValue> parsePrefValue(std::string_view text) {
  // The first colon splits: "int:5:6" gives the number text "5:6", which then fails as a whole.
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) {
    return std::nullopt;
  }
  const std::string_view tag = text.substr(0, colon);
  const std::string_view number = text.substr(colon + 1);
  if (tag == prefTypeName(PrefType::Int)) {
    if (const auto parsed = parseWhole<std::int32_t>(number)) {
      return PrefValue{*parsed};
    }
  } else if (tag == prefTypeName(PrefType::Float)) {
    if (const auto parsed = parseDecimalFloat(number); parsed && std::isfinite(*parsed)) {
      return PrefValue{*parsed};
    }
  }
  return std::nullopt;
}

std::string formatPrefValue(const PrefValue& value) {
  if (const auto* number = std::get_if<float>(&value)) return shortestText(*number);
  // The longest int, "-2147483648", takes 11 characters, so 16 are enough.
  std::array<char, 16> buffer{};
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::get<std::int32_t>(value));
  return error == std::errc{} ? std::string(buffer.data(), end) : std::string();
}

}  // namespace engine
