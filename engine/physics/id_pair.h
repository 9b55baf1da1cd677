#pragma once

#include <compare>
#include <cstdint>

namespace engine {

/// An unordered pair of collider ids stored as (lo, hi) with lo < hi; orders by lo, then hi.
struct IdPair {
  std::uint32_t lo = 0;
  std::uint32_t hi = 0;

  friend auto operator<=>(const IdPair&, const IdPair&) = default;
};

/// The pair of two distinct ids in (lo, hi) order.
inline IdPair makeIdPair(std::uint32_t a, std::uint32_t b) {
  return a < b ? IdPair{.lo = a, .hi = b} : IdPair{.lo = b, .hi = a};
}

}  // namespace engine
