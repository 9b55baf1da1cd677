#pragma once

#include <cstring>
#include <type_traits>

namespace engine {

/// The object representation of `from` read as a `To` of the same size: std::bit_cast, which the
/// browser build's C++ library lacks.
template <typename To, typename From>
To sameBits(const From& from) {
  static_assert(sizeof(To) == sizeof(From));
  static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
  To to;
  std::memcpy(&to, &from, sizeof(To));
  return to;
}

}  // namespace engine
