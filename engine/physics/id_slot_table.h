#pragma once
// A map from proxy ids to slots held in two flat arrays: open addressing with linear probing,
// never more than half full, and erasure that shifts the rest of a probe run back so no
// tombstones pile up. Adding and removing thousands of proxies asks the system for nothing once
// the arrays have grown, and clear() keeps them.

#include <cstdint>
#include <vector>

namespace engine {

class IdSlotTable {
 public:
  static constexpr std::uint32_t kNone = UINT32_MAX;

  /// The slot of `id`, or kNone.
  std::uint32_t find(std::uint32_t id) const {
    if (size_ == 0) return kNone;
    for (std::size_t at = home(id);; at = (at + 1) & mask()) {
      if (slots_[at] == kNone) return kNone;
      if (ids_[at] == id) return slots_[at];
    }
  }
  bool contains(std::uint32_t id) const { return find(id) != kNone; }
  std::size_t size() const { return size_; }

  /// Maps `id` to `slot` (not kNone); false, and no change, if `id` is present already.
  bool insert(std::uint32_t id, std::uint32_t slot);
  /// Unmaps `id`; returns the slot it had, or kNone if it was not present.
  std::uint32_t erase(std::uint32_t id);
  /// Unmaps every id; the arrays keep their size.
  void clear();

 private:
  std::size_t mask() const { return slots_.size() - 1; }
  std::size_t home(std::uint32_t id) const {
    // Fibonacci hashing: the top bits of the product, so consecutive ids land far apart.
    return static_cast<std::size_t>((std::uint64_t{id} * 0x9E3779B97F4A7C15ull) >> shift_);
  }
  void grow();

  std::vector<std::uint32_t> ids_;
  std::vector<std::uint32_t> slots_;  ///< kNone marks an empty cell
  std::size_t size_ = 0;
  unsigned shift_ = 64;  ///< 64 less log2 of the array size
};

}  // namespace engine
