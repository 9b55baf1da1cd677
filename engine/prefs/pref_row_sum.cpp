// FNV-1a over the key's length, its bytes and both columns as eight little-endian bytes each. Every
// step of FNV-1a is a bijection of the running hash for a given byte, so two inputs of the same
// length that differ in one byte never meet again; the leading length keeps keys of different
// lengths apart.
#include "engine/prefs/pref_row_sum.h"

#include <bit>

namespace engine {
namespace {

constexpr std::uint64_t kOffsetBasis = 0xcbf29ce484222325ull;
constexpr std::uint64_t kPrime = 0x100000001b3ull;

std::uint64_t mixByte(std::uint64_t hash, unsigned char byte) {
  return (hash ^ byte) * kPrime;
}

std::uint64_t mixWord(std::uint64_t hash, std::uint64_t word) {
  for (int shift = 0; shift < 64; shift += 8) {
    hash = mixByte(hash, static_cast<unsigned char>(word >> shift));
  }
  return hash;
}

}  // namespace

std::int64_t prefRowSum(std::string_view key, std::int64_t type, std::int64_t value) {
  std::uint64_t hash = mixWord(kOffsetBasis, key.size());
  for (const char c : key) {
    hash = mixByte(hash, static_cast<unsigned char>(c));
  }
  hash = mixWord(hash, static_cast<std::uint64_t>(type));
  hash = mixWord(hash, static_cast<std::uint64_t>(value));
  return std::bit_cast<std::int64_t>(hash);
}

}  // namespace engine
