/*
 * Packs a preference into one 64-bit word and unpacks it; encode and decode have to change
 * together.
 */
#include "engine/prefs/pref_slot.h"

#include <variant>

namespace engine {

std::uint64_t PrefCell::encode(const std::optional<PrefValue>& value) {
  if (!value) return kMissing;
  if (const auto* number = std::get_if<std::int32_t>(&*value)) {
    // The unsigned cast stops a negative number's sign bits from overwriting the kind: -1 packs as
    // 0x1FFFFFFFF.
    return kInt << 32 | static_cast<std::uint32_t>(*number);
  }
  return kFloat << 32 | sameBits<std::uint32_t>(std::get<float>(*value));
}

std::optional<PrefValue> PrefCell::decode(std::uint64_t bits) {
  switch (kindOf(bits)) {
    case kInt: return PrefValue{static_cast<std::int32_t>(valueBits(bits))};
    case kFloat: return PrefValue{sameBits<float>(valueBits(bits))};
    default: return std::nullopt;
  }
}

}  // namespace engine
