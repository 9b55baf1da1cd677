#pragma once
// Floating-point numbers as text, the same on every standard library: the shortest text that
// reads back exactly, and strict reading of a plain decimal. Libraries with floating-point
// <charconv> (the desktop's) use it; others (the browser build's) get the same values through
// the C library.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The shortest decimal text that reads back as exactly `value` ("0.1" for 0.1f, "1e+20");
/// "nan", "inf" or "-inf" for those.
std::string shortestText(float value);
std::string shortestText(double value);

/// `text` when it is a whole decimal number and nothing else: an optional '-', digits with an
/// optional '.', an optional exponent ("-12", "3.5", "1e3"); no space, no '+' in front, no hex,
/// no "inf" or "nan". Out of range: nullopt.
std::optional<double> parseDecimal(std::string_view text);
std::optional<float> parseDecimalFloat(std::string_view text);

}  // namespace engine
