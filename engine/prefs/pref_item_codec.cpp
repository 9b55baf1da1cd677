/*
 * Turns preference keys and values into printable text and back. The key decoder applies the same
 * isLiteral() test as the encoder, so the two must change together or stored keys stop reading.
 * Values start with a tag that selects decimal integer or float bit pattern, and malformed text
 * gives nullopt, never a partial result.
 */
#include "engine/prefs/pref_item_codec.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <system_error>

#include "engine/core/same_bits.h"

namespace engine {
namespace {

constexpr char kEscape = '%';
constexpr std::string_view kUpperDigits = "0123456789ABCDEF";
constexpr std::string_view kLowerDigits = "0123456789abcdef";
constexpr std::string_view kIntTag = "i:";
constexpr std::string_view kFloatTag = "f:";
constexpr std::size_t kFloatDigits = 8;

bool isLiteral(unsigned char byte) {
  return byte >= 0x20 && byte <= 0x7e && byte != kEscape;
}

/// The value of one digit of `digits`, or -1 when `c` is not one of them.
int digitIn(std::string_view digits, char c) {
  const std::size_t at = digits.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

std::string encodeItemKey(std::string_view key) {
  std::string text;
  text.reserve(key.size());
  for (const char c : key) {
    const auto byte = static_cast<unsigned char>(c);
    if (isLiteral(byte)) {
      text += c;
    } else {
      text += kEscape;
      // High half first: byte 0x0A becomes %0A.
      text += kUpperDigits[byte >> 4];
      text += kUpperDigits[byte & 0xf];
    }
  }
  return text;
}

std::optional<std::string> decodeItemKey(std::string_view text) {
  std::string key;
  key.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (isLiteral(byte)) {
      key += text[i];
      continue;
    }
    // An escape needs three characters. In "a%4" the sign is at index 1, 3 - 1 leaves two, and the
    // text is refused.
    if (text[i] != kEscape || text.size() - i < 3) {
      return std::nullopt;
    }
    const int high = digitIn(kUpperDigits, text[i + 1]);
    const int low = digitIn(kUpperDigits, text[i + 2]);
    if (high < 0 || low < 0) {
      return std::nullopt;
    }
    const auto escaped = static_cast<unsigned char>(high * 16 + low);
    // Refuses escapes the encoder never writes: %41 would be a second spelling of "A".
    if (isLiteral(escaped)) {
      return std::nullopt;
    }
    key += static_cast<char>(escaped);
    // Skips the two digits; the loop's own increment passes the percent sign.
    i += 2;
  }
  return key;
}

std::string encodeItemValue(const PrefValue& value) {
  if (const auto* number = std::get_if<std::int32_t>(&value)) {
    return std::string(kIntTag) + std::to_string(*number);
  }
  std::uint32_t bits = sameBits<std::uint32_t>(std::get<float>(value));
  std::string text(kFloatTag);
  text.resize(kFloatTag.size() + kFloatDigits);
  // Fills from the right, lowest four bits first, so leading zeros are kept: 1.0f has the pattern
  // 0x3f800000 and gives "f:3f800000".
  for (std::size_t i = text.size(); i > kFloatTag.size(); --i) {
    text[i - 1] = kLowerDigits[bits & 0xf];
    bits >>= 4;
  }
  return text;
}

std::optional<PrefValue> decodeItemValue(std::string_view text) {
  if (text.starts_with(kIntTag)) {
    const std::string_view digits = text.substr(kIntTag.size());
    std::int32_t number = 0;
    const char* const end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, number);
    // from_chars takes a minus sign but no plus or leading space, and reports values outside 32
    // bits as an error. Comparing stop with end refuses trailing text such as "12x".
    if (digits.empty() || error != std::errc{} || stop != end) {
      return std::nullopt;
    }
    return PrefValue{number};
  }
  if (text.starts_with(kFloatTag)) {
    const std::string_view digits = text.substr(kFloatTag.size());
    if (digits.size() != kFloatDigits) {
      return std::nullopt;
    }
    std::uint32_t bits = 0;
    for (const char c : digits) {
      const int digit = digitIn(kLowerDigits, c);
      if (digit < 0) {
        return std::nullopt;
      }
      // The first digit ends up in the top four bits, mirroring the encoder; eight digits fill the
      // word exactly.
      bits = bits << 4 | static_cast<std::uint32_t>(digit);
    }
    return PrefValue{sameBits<float>(bits)};
  }
  return std::nullopt;
}

}  // namespace engine
