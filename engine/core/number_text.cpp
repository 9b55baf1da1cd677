/*
 * Converts between floating-point numbers and text, using the library's to_chars and from_chars
 * where they handle floats and the C functions otherwise. Writing gives the shortest text that
 * reads back as the same value. Reading checks the syntax in isPlainDecimal() before either
 * converter sees the text, so what is accepted does not depend on their own wider grammars.
 */
#include "engine/core/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <system_error>
#include <version>

namespace engine {
namespace {

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
constexpr bool kFloatCharconv = true;
#else
constexpr bool kFloatCharconv = false;
#endif

/// The fewest significant digits of "%.*g" that read back as `value`.
template <class T>
std::string shortestByDigits(T value, T (*read)(const char*, char**)) {
  std::array<char, 64> buffer{};
  // Tries 1 digit, then 2, and so on: 0.1f stops at once with "0.1". At max_digits10 (9 for float,
  // 17 for double) the text is sure to read back.
  for (int digits = 1; digits <= std::numeric_limits<T>::max_digits10; ++digits) {
    std::snprintf(buffer.data(), buffer.size(), "%.*g", digits, static_cast<double>(value));
    if (read(buffer.data(), nullptr) == value) break;
  }
  return buffer.data();
}

template <class T>
std::string shortest(T value, T (*read)(const char*, char**)) {
  // NaN equals nothing, itself included, so the digit search could not recognise it.
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  if constexpr (kFloatCharconv) {
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return error == std::errc{} ? std::string(buffer.data(), end) : std::string();
  } else {
    return shortestByDigits(value, read);
  }
}

// Accepts "-.5", "5." and "1e-3"; rejects "", "-", "+1", "1e", " 1", "inf" and "0x10". The C
// functions would take a leading space, a plus sign, hexadecimal and "inf".
bool isPlainDecimal(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  std::size_t digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  }
  // At least one digit is needed on either side of the point, so "." alone fails.
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    std::size_t exponent = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++exponent;
    if (exponent == 0) return false;
  }
  return i == text.size();
}

template <class T>
std::optional<T> parse(std::string_view text, T (*read)(const char*, char**)) {
  if (!isPlainDecimal(text)) return std::nullopt;
  T value{};
  if constexpr (kFloatCharconv) {
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || stop != text.data() + text.size()) return std::nullopt;
  } else {
    // A string_view need not end in a terminator, which the C functions rely on.
    const std::string copy(text);
    value = read(copy.c_str(), nullptr);
    // The syntax check has ruled out a written infinity, so this one means overflow, as "1e999"
    // gives.
    if (std::isinf(value)) return std::nullopt;
  }
  return value;
}

// parse() has no value argument to go by, so its T is deduced from the reader passed in.
float readFloat(const char* text, char** end) {
  return std::strtof(text, end);
}
double readDouble(const char* text, char** end) {
  return std::strtod(text, end);
}

}  // namespace

std::string shortestText(float value) {
  return shortest(value, readFloat);
}
std::string shortestText(double value) {
  return shortest(value, readDouble);
}

std::optional<double> parseDecimal(std::string_view text) {
  return parse(text, readDouble);
}
// Read straight as a float, since going through double could round twice.
std::optional<float> parseDecimalFloat(std::string_view text) {
  return parse(text, readFloat);
}

}  // namespace engine
