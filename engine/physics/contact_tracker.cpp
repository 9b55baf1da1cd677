/*
 * Merges the last step's pairs with this step's in one linear pass, splitting them into ended,
 * begun and continued. Surviving pairs gather in next_, which is swapped into current_ to become
 * the old list of the following step. Both lists must be sorted and unique for the merge to work.
 */
#include "engine/physics/contact_tracker.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {

void requireSortedPairs(std::span<const IdPair> pairs) {
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    if (pairs[i].lo >= pairs[i].hi) {
      throw std::invalid_argument("ContactTracker: pair with lo >= hi");
    }
    if (i > 0 && !(pairs[i - 1] < pairs[i])) {
      throw std::invalid_argument("ContactTracker: pairs not sorted and unique");
    }
  }
}

}  // namespace

void ContactTracker::step(std::span<const IdPair> overlapping, const IsActive& isActive,
                          ContactEvents& out) {
  // Throws before out or any member is touched, so a rejected step changes nothing.
  requireSortedPairs(overlapping);
  out.clear();
  next_.clear();
  const auto active = [&](const IdPair& pair) { return isActive(pair.lo) && isActive(pair.hi); };

  // Merge of two sorted lists: a pair only in the old list ended, only in the new one began.
  std::size_t oldIndex = 0;
  std::size_t newIndex = 0;
  while (oldIndex < current_.size() || newIndex < overlapping.size()) {
    // Old (1,2), (1,5) against new (1,5), (2,3) gives end (1,2), continue (1,5), begin (2,3).
    const bool takeOld = newIndex == overlapping.size() ||
                         (oldIndex < current_.size() && current_[oldIndex] < overlapping[newIndex]);
    const bool takeNew = oldIndex == current_.size() ||
                         (newIndex < overlapping.size() && overlapping[newIndex] < current_[oldIndex]);
    if (takeOld) {
      const IdPair& pair = current_[oldIndex++];
      if (active(pair)) out.ends.push_back(pair);
    } else if (takeNew) {
      const IdPair& pair = overlapping[newIndex++];
      if (active(pair)) {
        out.begins.push_back(pair);
        next_.push_back(pair);
      }
    } else {
      const IdPair& pair = overlapping[newIndex++];
      ++oldIndex;
      // A pair skipped here begins anew if it overlaps once active again.
      if (active(pair)) {
        out.continues.push_back(pair);
        next_.push_back(pair);
      }
    }
  }
  current_.swap(next_);
}

void ContactTracker::forget(std::uint32_t id) {
  // Erasing keeps the other pairs in order, as the next merge needs.
  std::erase_if(current_, [id](const IdPair& pair) { return pair.lo == id || pair.hi == id; });
}

}  // namespace engine
