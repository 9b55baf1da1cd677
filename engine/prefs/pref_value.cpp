#include "engine/prefs/pref_value.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <version>

namespace engine {
namespace {

// Standard libraries without floating-point <charconv> (the browser build's) read and write
// floats through the C library: the same values, "%.9g" always reading back exactly, though
// not always in the fewest digits.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
constexpr bool kFloatCharconv = true;
#else
constexpr bool kFloatCharconv = false;
#endif

std::optional<float> parseFloat(std::string_view text) {
  if constexpr (kFloatCharconv) {
    float number{};
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc{} || stop != text.data() + text.size()) return std::nullopt;
    return number;
  } else {
    // from_chars takes no sign but '-', no space, no hex: refuse what strtof would take beyond it.
    if (text.empty() || text.find_first_not_of("0123456789+-.eE") != std::string_view::npos ||
        text.front() == '+') {
      return std::nullopt;
    }
    const std::string copy(text);
    char* stop = nullptr;
    const float number = std::strtof(copy.c_str(), &stop);
    if (stop != copy.c_str() + copy.size()) return std::nullopt;
    return number;
  }
}

std::string formatFloat(float number) {
  std::array<char, 64> buffer{};
  if constexpr (kFloatCharconv) {
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number);
    return error == std::errc{} ? std::string(buffer.data(), end) : std::string();
  } else {
    const int length = std::snprintf(buffer.data(), buffer.size(), "%.9g", static_cast<double>(number));
    return length > 0 ? std::string(buffer.data(), static_cast<std::size_t>(length)) : std::string();
  }
}

template <typename Number>
std::optional<Number> parseWhole(std::string_view text) {
  Number number{};
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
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
    if (const auto parsed = parseFloat(number); parsed && std::isfinite(*parsed)) {
      return PrefValue{*parsed};
    }
  }
  return std::nullopt;
}

std::string formatPrefValue(const PrefValue& value) {
  if (const auto* number = std::get_if<float>(&value)) return formatFloat(*number);
  std::array<char, 16> buffer{};
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::get<std::int32_t>(value));
  return error == std::errc{} ? std::string(buffer.data(), end) : std::string();
}

}  // namespace engine
