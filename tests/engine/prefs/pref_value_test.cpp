/*
 * Pins down the text form of a preference value in both directions. Parsing expects a lowercase
 * type tag, a colon and a number that fills the rest of the text, and gives an empty optional for
 * anything else. Formatting writes the number without its tag, so the round-trip test puts
 * "float:" back in front before parsing.
 */
#include "engine/prefs/pref_value.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

namespace engine {
namespace {

struct ParseCase {
  const char* text;
  std::optional<PrefValue> expected;
};

TEST(ParsePrefValue, AcceptsTaggedNumbersBitExact) {
  const ParseCase cases[] = {
      {"int:5", PrefValue{5}},
      {"int:0", PrefValue{0}},
      {"int:-2147483648", PrefValue{std::numeric_limits<std::int32_t>::min()}},
      {"int:2147483647", PrefValue{std::numeric_limits<std::int32_t>::max()}},
      {"float:1.5", PrefValue{1.5f}},
      {"float:1", PrefValue{1.0f}},
      {"float:-0", PrefValue{-0.0f}},
      {"float:0.1", PrefValue{0.1f}},
      {"float:3.4028235e38", PrefValue{std::numeric_limits<float>::max()}},
      {"float:1e-45", PrefValue{std::numeric_limits<float>::denorm_min()}},
  };
  for (const ParseCase& testCase : cases) {
    SCOPED_TRACE(testCase.text);
    const std::optional<PrefValue> parsed = parsePrefValue(testCase.text);
    ASSERT_TRUE(parsed.has_value());
    // The tag decides the type, not the look of the number: "float:1" must give a float. Checking
    // this first also keeps the std::get below from throwing on a mismatch.
    ASSERT_EQ(prefTypeOf(*parsed), prefTypeOf(*testCase.expected));
    if (const auto* number = std::get_if<float>(&*parsed)) {
      // Compares bit patterns because -0.0f == 0.0f holds, so a lost sign in "float:-0" would slip
      // through an ordinary comparison.
      EXPECT_EQ(std::bit_cast<std::uint32_t>(*number),
                std::bit_cast<std::uint32_t>(std::get<float>(*testCase.expected)));
    } else {
      EXPECT_EQ(*parsed, *testCase.expected);
    }
  }
}

TEST(ParsePrefValue, RejectsMalformedOutOfRangeAndNonFinite) {
  // The range cases sit just past the limits: 2147483648 is one above the largest int32, and 1e39
  // exceeds the largest float, about 3.4e38. Such input is refused, not clamped or turned into
  // infinity. Spaces, suffixes and a second colon fail because the whole text has to be used up.
  const char* const rejected[] = {
      "",
      "5",
      "int",
      "int:",
      "int:5x",
      "int: 5",
      "int:5 ",
      "int:1.5",
      "int:0x10",
      "int:2147483648",
      "int:-2147483649",
      "Int:5",
      "INT:5",
      "double:1",
      ":5",
      "float:",
      "float:1.5f",
      "float:1.5 ",
      "float: 1.5",
      "float:inf",
      "float:-inf",
      "float:nan",
      "float:1e39",
      "float:-1e39",
      "float:1.5:2",
      "int:5:6",
  };
  for (const char* text : rejected) {
    EXPECT_FALSE(parsePrefValue(text).has_value()) << '"' << text << '"';
  }
}

TEST(FormatPrefValue, PrintsShortestTextThatReadsBack) {
  // Shortest means the fewest digits that still identify the float: 0.1f is really about
  // 0.10000000149, yet "0.1" is enough to get it back. A whole float such as 1.0f prints as "1",
  // just as an int would, so the text alone does not carry the type.
  const std::pair<PrefValue, const char*> cases[] = {
      {PrefValue{-42}, "-42"},     {PrefValue{std::numeric_limits<std::int32_t>::min()}, "-2147483648"},
      {PrefValue{0.1f}, "0.1"},    {PrefValue{1.5f}, "1.5"},
      {PrefValue{1.0f}, "1"},      {PrefValue{-0.0f}, "-0"},
      {PrefValue{1e20f}, "1e+20"},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(formatPrefValue(value), text);
  }
}

TEST(FormatPrefValue, FloatsRoundTripThroughTheParser) {
  // Covers values that need many digits and the ends of the float range. 123456789.0f is already
  // rounded to 123456792 when stored, and it is that value which has to come back.
  const float values[] = {1.0f / 3.0f,
                          -2.7182817f,
                          123456789.0f,
                          1e-10f,
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::lowest(),
                          std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::denorm_min()};
  for (const float value : values) {
    const std::string text = formatPrefValue(PrefValue{value});
    const std::optional<PrefValue> parsed = parsePrefValue("float:" + text);
    ASSERT_TRUE(parsed.has_value()) << text;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(std::get<float>(*parsed)), std::bit_cast<std::uint32_t>(value)) << text;
  }
}

}  // namespace
}  // namespace engine
