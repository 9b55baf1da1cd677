#include "engine/render/program_binary_cache.h"

namespace engine {

std::string programBinaryKey(std::span<const std::string_view> parts) {
  // FNV-1a, 64 bits; each part ends with a byte no text holds, so parts cannot run together.
  std::uint64_t hash = 0xcbf29ce484222325ull;
  const auto mix = [&hash](unsigned char byte) {
    hash ^= byte;
    hash *= 0x100000001b3ull;
  };
  for (std::string_view part : parts) {
    for (char c : part) mix(static_cast<unsigned char>(c));
    mix(0xff);
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string key(16, '0');
  for (int i = 15; i >= 0; --i, hash >>= 4) key[static_cast<std::size_t>(i)] = kDigits[hash & 0xf];
  return key;
}

}  // namespace engine
