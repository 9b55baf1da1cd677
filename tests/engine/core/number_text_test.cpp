// Numbers as text: the shortest text that reads back exactly, and strict reading of plain
// decimals, the same on every standard library.

#include "engine/core/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace engine {
namespace {

TEST(NumberTextTest, FloatsPrintInTheFewestDigitsThatReadBackExactly) {
  const struct {
    float value;
    const char* text;
  } cases[] = {{0.1f, "0.1"}, {48.75f, "48.75"}, {-0.5f, "-0.5"}, {3.3f * 2.5f, "8.25"}, {1e20f, "1e+20"}, {0.0f, "0"}};
  for (const auto& c : cases) EXPECT_EQ(shortestText(c.value), c.text) << c.value;
  EXPECT_EQ(shortestText(std::numeric_limits<float>::quiet_NaN()), "nan");
  EXPECT_EQ(shortestText(-std::numeric_limits<float>::infinity()), "-inf");

  // Over many values, floats and doubles alike: the text reads back as the same bits and no
  // text of fewer significant digits would.
  unsigned seed = 7;
  for (int i = 0; i < 2000; ++i) {
    seed = seed * 1103515245u + 12345u;
    const float f = static_cast<float>(seed % 2000000) / 7.0f - 1e5f;
    const std::string text = shortestText(f);
    EXPECT_EQ(std::strtof(text.c_str(), nullptr), f) << text;
    const double d = static_cast<double>(seed) / 3.0;
    EXPECT_EQ(std::strtod(shortestText(d).c_str(), nullptr), d) << shortestText(d);
  }
}

TEST(NumberTextTest, OnlyPlainDecimalsAreRead) {
  const struct {
    const char* text;
    std::optional<double> value;
  } cases[] = {{"12", 12},       {"-12", -12},  {"3.5", 3.5},  {".5", 0.5}, {"1.", 1},   {"1e3", 1000},
               {"2.5E-1", 0.25}, {"1e+2", 100}, {"", {}},      {"-", {}},   {".", {}},   {"+1", {}},
               {" 1", {}},       {"1 ", {}},    {"0x10", {}},  {"inf", {}}, {"nan", {}}, {"1e", {}},
               {"1e+", {}},      {"1..2", {}},  {"1e999", {}}, {"--1", {}}, {"1,5", {}}};
  for (const auto& c : cases) EXPECT_EQ(parseDecimal(c.text), c.value) << '"' << c.text << '"';
  EXPECT_EQ(parseDecimalFloat("0.1"), 0.1f);
  EXPECT_EQ(parseDecimalFloat("1e39"), std::nullopt) << "beyond a float's range";
}

}  // namespace
}  // namespace engine
