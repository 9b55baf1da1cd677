#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

/// The checksum kept beside each stored preference row, over the row's key bytes and its type and
/// value columns. Changing any single byte of them, or the key's length, always changes it.
std::int64_t prefRowSum(std::string_view key, std::int64_t type, std::int64_t value);

}  // namespace engine
