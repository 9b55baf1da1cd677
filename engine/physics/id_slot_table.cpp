/*
 * Ids are probed linearly from their home cell, wrapping by a mask, so the capacity must be a
 * power of two. A probe ends at the first empty cell. Insertion therefore grows the arrays before
 * they pass half full, and erasure refills its hole.
 */
#include "engine/physics/id_slot_table.h"

#include <algorithm>
#include <bit>

namespace engine {

bool IdSlotTable::insert(std::uint32_t id, std::uint32_t slot) {
  // Also allocates the first arrays, which home() and mask() need; at 64 cells the 33rd id
  // triggers growth (66 > 64).
  if (2 * (size_ + 1) > slots_.size()) grow();
  std::size_t at = home(id);
  for (; slots_[at] != kNone; at = (at + 1) & mask()) {
    if (ids_[at] == id) return false;
  }
  ids_[at] = id;
  slots_[at] = slot;
  ++size_;
  return true;
}

std::uint32_t IdSlotTable::erase(std::uint32_t id) {
  if (size_ == 0) return kNone;
  std::size_t at = home(id);
  for (;; at = (at + 1) & mask()) {
    if (slots_[at] == kNone) return kNone;
    if (ids_[at] == id) break;
  }
  const std::uint32_t erased = slots_[at];
  // Move later members of the run back into the hole when their home does not lie between
  // the hole and where they sit, so every probe still finds them.
  std::size_t hole = at;
  for (std::size_t next = (hole + 1) & mask(); slots_[next] != kNone; next = (next + 1) & mask()) {
    const std::size_t want = home(ids_[next]);
    // With hole 62 and next 1 in 64 cells, home 63 stays put but home 62 moves.
    const bool reachable = hole <= next ? (hole < want && want <= next) : (hole < want || want <= next);
    if (reachable) continue;
    ids_[hole] = ids_[next];
    slots_[hole] = slots_[next];
    hole = next;
  }
  slots_[hole] = kNone;
  --size_;
  return erased;
}

void IdSlotTable::clear() {
  std::fill(slots_.begin(), slots_.end(), kNone);
  size_ = 0;
}

void IdSlotTable::grow() {
  const std::vector<std::uint32_t> ids = std::move(ids_);
  const std::vector<std::uint32_t> slots = std::move(slots_);
  const std::size_t capacity = slots.empty() ? 64 : 2 * slots.size();
  ids_.assign(capacity, 0);
  slots_.assign(capacity, kNone);
  shift_ = 64 - static_cast<unsigned>(std::countr_zero(capacity));
  size_ = 0;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    // Cannot grow again: at most half the old cells were used, so at most a quarter of the new.
    if (slots[i] != kNone) insert(ids[i], slots[i]);
  }
}

}  // namespace engine
