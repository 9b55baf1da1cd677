#include "engine/prefs/pref_slot.h"

#include <cstring>
#include <variant>

namespace engine {

std::uint64_t PrefCell::encode(const std::optional<PrefValue>& value) {
  if (!value) return kMissing;
  if (const auto* number = std::get_if<std::int32_t>(&*value)) {
    return kInt << 32 | static_cast<std::uint32_t>(*number);
  }
  std::uint32_t raw = 0;
  const float number = std::get<float>(*value);
  std::memcpy(&raw, &number, sizeof raw);
  return kFloat << 32 | raw;
}

std::optional<PrefValue> PrefCell::decode(std::uint64_t bits) {
  switch (kindOf(bits)) {
    case kInt: return PrefValue{static_cast<std::int32_t>(valueBits(bits))};
    case kFloat: {
      const std::uint32_t raw = valueBits(bits);
      float number = 0.0f;
      std::memcpy(&number, &raw, sizeof number);
      return PrefValue{number};
    }
    default: return std::nullopt;
  }
}

}  // namespace engine
