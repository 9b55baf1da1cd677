/*
 * Keeps each proxy in a reusable slot, filed between calls in one place: the movers' list, the
 * tree, or the pending or restless list. Callers change proxies by id, which refiles the slot
 * where needed and drops cached pairs that may no longer hold. findPairs then rebuilds the tree if
 * too much has come loose, refreshes movers without valid pairs, sweeps the movers against each
 * other and sorts the result. The queries_ counter links these steps by stamping which statics
 * moved since the last findPairs.
 */
#include "engine/physics/broad_phase.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {

void BroadPhase::add(const ProxyDef& def) {
  std::uint32_t slot = 0;
  if (freeSlots_.empty()) {
    slot = static_cast<std::uint32_t>(slots_.size());
  } else {
    slot = freeSlots_.back();
  }
  // A free slot has only been looked at so far, so a duplicate id throws before slots_ or
  // freeSlots_ changes.
  if (!slotOf_.insert(def.id, slot)) {
    throw std::invalid_argument("BroadPhase: duplicate proxy id " + std::to_string(def.id));
  }
  if (slot == slots_.size()) {
    slots_.emplace_back();
  } else {
    freeSlots_.pop_back();
  }
  slots_[slot] = Proxy{.id = def.id, .bounds = def.bounds, .group = def.group, .moving = def.moving};
  attach(slot);
  if (!def.moving) staticChanged(def.bounds);
}

bool BroadPhase::remove(std::uint32_t id) {
  const std::uint32_t slot = slotOf_.erase(id);
  if (slot == IdSlotTable::kNone) return false;
  detach(slot);
  Proxy& proxy = slots_[slot];
  // A removed mover needs no such call: the cached pairs of other movers hold statics only.
  if (!proxy.moving) staticChanged(proxy.bounds);
  proxy.staticPairs.clear();
  proxy.pairsValid = false;
  freeSlots_.push_back(slot);
  return true;
}

void BroadPhase::staticChanged(const Aabb& bounds) { staticMoved(bounds, bounds); }

void BroadPhase::staticMoved(const Aabb& from, const Aabb& to) {
  for (const std::uint32_t slot : movingSlots_) {
    Proxy& mover = slots_[slot];
    // The old box matters because a cached pair may have to go, the new one because a pair may
    // have to appear.
    if (mover.pairsValid && (overlaps(mover.bounds, from) || overlaps(mover.bounds, to))) mover.pairsValid = false;
  }
}

std::uint32_t BroadPhase::slotAt(std::uint32_t id) const {
  const std::uint32_t slot = slotOf_.find(id);
  if (slot == IdSlotTable::kNone) {
    throw std::out_of_range("BroadPhase: unknown proxy id " + std::to_string(id));
  }
  return slot;
}

const Aabb& BroadPhase::bounds(std::uint32_t id) const { return slots_[slotAt(id)].bounds; }

void BroadPhase::update(std::uint32_t id, const Aabb& bounds) {
  const std::uint32_t slot = slotAt(id);
  Proxy& proxy = slots_[slot];
  const auto same = [](const Aabb& a, const Aabb& b) { return a.min == b.min && a.max == b.max; };
  // An update to identical bounds does not count as a move, so cached pairs survive and a restless
  // static can settle.
  if (same(proxy.bounds, bounds)) return;
  if (proxy.moving) {
    proxy.bounds = bounds;
    proxy.pairsValid = false;
    return;
  }
  // Must come before the assignment below, while proxy.bounds still holds the old box.
  staticMoved(proxy.bounds, bounds);
  proxy.bounds = bounds;
  // A pending static stays where it is when it moves, as its list is already tested against
  // current bounds.
  if (proxy.place == Place::Tree) {
    detach(slot);
    attachTo(slot, Place::Restless);
  }
  // The stamp makes several updates between two queries count once.
  if (proxy.place == Place::Restless && proxy.movedInQuery != queries_) ++restlessMovedNow_;
  proxy.movedInQuery = queries_;
}

void BroadPhase::setMoving(std::uint32_t id, bool moving) {
  const std::uint32_t slot = slotAt(id);
  if (slots_[slot].moving == moving) return;
  // detach goes by the old place and attach by the new flag, so the flag changes between them.
  detach(slot);
  slots_[slot].moving = moving;
  attach(slot);
  staticChanged(slots_[slot].bounds);  // a static left or came
}

// queries_ runs on; new proxies carry stamp 0, which it does not match since it starts at 1.
void BroadPhase::clear() {
  slots_.clear();
  freeSlots_.clear();
  slotOf_.clear();
  tree_.build({});
  treeSlots_.clear();
  deadTreeItems_ = 0;
  pendingSlots_.clear();
  restlessSlots_.clear();
  restlessMovedNow_ = 0;
  movingSlots_.clear();
}

std::vector<std::uint32_t>& BroadPhase::listOf(Place place) {
  switch (place) {
    case Place::Moving: return movingSlots_;
    case Place::Restless: return restlessSlots_;
    case Place::Pending:
    case Place::Tree: break;
  }
  return pendingSlots_;
}

void BroadPhase::attach(std::uint32_t slot) { attachTo(slot, slots_[slot].moving ? Place::Moving : Place::Pending); }

void BroadPhase::attachTo(std::uint32_t slot, Place place) {
  Proxy& proxy = slots_[slot];
  std::vector<std::uint32_t>& list = listOf(place);
  proxy.place = place;
  // Pairs cached during an earlier spell as a mover were not kept up to date while the proxy was
  // static.
  if (place == Place::Moving) proxy.pairsValid = false;
  proxy.treeItem = kNone;
  proxy.listIndex = static_cast<std::uint32_t>(list.size());
  list.push_back(slot);
}

void BroadPhase::detach(std::uint32_t slot) {
  Proxy& proxy = slots_[slot];
  if (proxy.place == Place::Tree) {
    // The item stays in the tree as a dead entry, so the numbers of the other items remain valid.
    treeSlots_[proxy.treeItem] = kNone;
    ++deadTreeItems_;
  } else {
    if (proxy.place == Place::Restless && proxy.movedInQuery == queries_) --restlessMovedNow_;
    std::vector<std::uint32_t>& list = listOf(proxy.place);
    // The last entry fills the gap, so removal takes constant time: taking index 1 from [4, 7, 9]
    // leaves [4, 9], with slot 9 now at index 1. This also holds when the proxy is itself the last
    // entry.
    const std::uint32_t last = list.back();
    list[proxy.listIndex] = last;
    slots_[last].listIndex = proxy.listIndex;
    list.pop_back();
  }
  proxy.treeItem = kNone;
  proxy.listIndex = kNone;
}

void BroadPhase::rebuildTree() {
  scratchSlots_.clear();
  for (const std::uint32_t slot : treeSlots_) {
    if (slot != kNone) scratchSlots_.push_back(slot);
  }
  scratchSlots_.insert(scratchSlots_.end(), pendingSlots_.begin(), pendingSlots_.end());
  pendingSlots_.clear();
  // Restless statics that kept still since the last query go back in; the others stay out.
  std::size_t kept = 0;
  for (const std::uint32_t slot : restlessSlots_) {
    Proxy& proxy = slots_[slot];
    // findPairs raises queries_ after the rebuild, so an equal stamp still means moved since the
    // previous query.
    if (proxy.movedInQuery == queries_) {
      proxy.listIndex = static_cast<std::uint32_t>(kept);
      restlessSlots_[kept++] = slot;
    } else {
      scratchSlots_.push_back(slot);
    }
  }
  restlessSlots_.resize(kept);
  treeSlots_.swap(scratchSlots_);
  deadTreeItems_ = 0;

  // Bounds are gathered in the order of treeSlots_, because the tree reports item numbers that
  // index that list.
  scratchBounds_.clear();
  for (std::uint32_t item = 0; item < treeSlots_.size(); ++item) {
    Proxy& proxy = slots_[treeSlots_[item]];
    proxy.place = Place::Tree;
    proxy.treeItem = item;
    proxy.listIndex = kNone;
    scratchBounds_.push_back(proxy.bounds);
  }
  tree_.build(scratchBounds_);
}

void BroadPhase::findPairs(std::vector<IdPair>& out) {
  out.clear();
  // Restless statics that moved just now are left out of the count, since a rebuild would not take
  // them back: with 10 of them moved, the 43rd restless static triggers it, not the 33rd. Dead
  // items are allowed up to a quarter of a large tree, so 400 items tolerate 100.
  if (pendingSlots_.size() > kMaxLoose || restlessSlots_.size() > restlessMovedNow_ + kMaxLoose ||
      deadTreeItems_ > std::max(kMaxLoose, treeSlots_.size() / 4)) {
    rebuildTree();
  }

  for (const std::uint32_t movingSlot : movingSlots_) {
    Proxy& mover = slots_[movingSlot];
    if (!mover.pairsValid) {
      std::vector<IdPair>& pairs = mover.staticPairs;
      pairs.clear();
      tree_.query(mover.bounds, [&](std::uint32_t item) {
        const std::uint32_t slot = treeSlots_[item];
        // A dead item: its static was removed, became a mover or is now found through the restless
        // list.
        if (slot == kNone) return;
        const Proxy& other = slots_[slot];
        if (mayPair(mover, other)) pairs.push_back(makeIdPair(mover.id, other.id));
      });
      for (const std::vector<std::uint32_t>* list : {&pendingSlots_, &restlessSlots_}) {
        for (const std::uint32_t slot : *list) {
          const Proxy& other = slots_[slot];
          if (mayPair(mover, other) && overlaps(mover.bounds, other.bounds)) {
            pairs.push_back(makeIdPair(mover.id, other.id));
          }
        }
      }
      mover.pairsValid = true;
    }
    out.insert(out.end(), mover.staticPairs.begin(), mover.staticPairs.end());
  }

  // Moving against moving: sorted on min x, each proxy only meets those starting before its
  // max x.
  scratchSlots_.assign(movingSlots_.begin(), movingSlots_.end());
  // Sorting by where the boxes start lets the inner loop stop at the first one beyond a's end. If
  // a spans x 0 to 2, a box starting at 2 is still tested, one at 2.1 ends the loop.
  std::sort(scratchSlots_.begin(), scratchSlots_.end(), [&](std::uint32_t a, std::uint32_t b) {
    return slots_[a].bounds.min.x < slots_[b].bounds.min.x;
  });
  for (std::size_t i = 0; i < scratchSlots_.size(); ++i) {
    const Proxy& a = slots_[scratchSlots_[i]];
    for (std::size_t j = i + 1; j < scratchSlots_.size(); ++j) {
      const Proxy& b = slots_[scratchSlots_[j]];
      if (b.bounds.min.x > a.bounds.max.x) break;
      if (mayPair(a, b) && overlaps(a.bounds, b.bounds)) out.push_back(makeIdPair(a.id, b.id));
    }
  }

  std::sort(out.begin(), out.end());
  // This ages the stamps at once: until updated again, each restless static counts as still, hence
  // the count of 0.
  ++queries_;
  restlessMovedNow_ = 0;
}

}  // namespace engine
