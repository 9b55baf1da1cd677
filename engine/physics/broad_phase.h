#pragma once
// Candidate pairs from bounding boxes. Static proxies live in a balanced tree; each moving proxy
// is queried against it, and moving proxies are swept against each other on x. Static-static
// pairs are never produced. Adding or removing proxies during play stays cheap: new statics wait
// in a short list that is scanned linearly and removed ones are only marked dead in the tree,
// until enough have piled up that the next query rebuilds the tree. A static that moves (a
// walker without a body) leaves the tree for a list of its own, also scanned linearly, rather
// than stretching the tree's boxes along its path; it goes back into the tree at a rebuild once
// it has kept still for a step. Each moving proxy keeps the statics it met at its last query and
// only asks again once it moved or a static changed within its box, so a body at rest costs
// next to nothing.

#include <cstdint>
#include <vector>

#include "engine/physics/aabb.h"
#include "engine/physics/aabb_tree.h"
#include "engine/physics/id_pair.h"
#include "engine/physics/id_slot_table.h"

namespace engine {

/// No filter group: the proxy may pair with any other.
inline constexpr std::uint32_t kNoGroup = 0;

/// One collider as the broad phase sees it.
struct ProxyDef {
  std::uint32_t id = 0;
  Aabb bounds;  ///< Finite, min <= max.
  /// Static proxies (false) only ever pair with moving ones.
  bool moving = false;
  /// Proxies sharing a group other than kNoGroup (e.g. one body's colliders) never pair.
  std::uint32_t group = kNoGroup;
};

class BroadPhase {
 public:
  /// Adds a proxy; throws std::invalid_argument if its id is already present.
  void add(const ProxyDef& def);
  /// Removes the proxy `id`; false if there was none.
  bool remove(std::uint32_t id);
  /// Moves proxy `id` to `bounds`; throws std::out_of_range for an unknown id.
  void update(std::uint32_t id, const Aabb& bounds);
  /// Makes proxy `id` moving or static; throws std::out_of_range for an unknown id.
  void setMoving(std::uint32_t id, bool moving);
  /// Removes every proxy at once; the memory stays for the next ones.
  void clear();

  bool contains(std::uint32_t id) const { return slotOf_.contains(id); }
  /// The current bounds of proxy `id`; throws std::out_of_range for an unknown id.
  const Aabb& bounds(std::uint32_t id) const;
  std::size_t size() const { return slotOf_.size(); }

  /// Replaces `out` with every pair whose bounds overlap (touching counts), at least one of
  /// which is moving and which do not share a group; sorted ascending, no duplicates.
  void findPairs(std::vector<IdPair>& out);

 private:
  static constexpr std::uint32_t kNone = UINT32_MAX;
  /// Statics outside the tree, or dead tree items, tolerated before the tree is rebuilt.
  static constexpr std::size_t kMaxLoose = 32;

  /// Where a proxy is kept.
  enum class Place : std::uint8_t { Moving, Tree, Pending, Restless };

  struct Proxy {
    std::uint32_t id = 0;
    Aabb bounds;
    std::uint32_t group = kNoGroup;
    bool moving = false;
    Place place = Place::Pending;
    std::uint32_t treeItem = kNone;   ///< Item in tree_, for a static proxy in the tree.
    std::uint32_t listIndex = kNone;  ///< Index in its list otherwise.
    std::uint64_t movedInQuery = 0;   ///< queries_ when it was last updated
    /// For a moving proxy: its pairs with statics as of its last query, while still valid.
    bool pairsValid = false;
    std::vector<IdPair> staticPairs{};
  };

  static bool mayPair(const Proxy& a, const Proxy& b) {
    return a.group == kNoGroup || a.group != b.group;
  }

  std::uint32_t slotAt(std::uint32_t id) const;
  std::vector<std::uint32_t>& listOf(Place place);
  void attach(std::uint32_t slot);
  void attachTo(std::uint32_t slot, Place place);
  void detach(std::uint32_t slot);
  void rebuildTree();
  /// A static appeared, left or moved within `bounds`: the movers it touches ask again.
  void staticChanged(const Aabb& bounds);
  /// A static moved from `from` to `to`.
  void staticMoved(const Aabb& from, const Aabb& to);

  std::vector<Proxy> slots_;
  std::vector<std::uint32_t> freeSlots_;
  IdSlotTable slotOf_;

  AabbTree tree_;
  std::vector<std::uint32_t> treeSlots_;  ///< Slot of each tree item; kNone once removed.
  std::size_t deadTreeItems_ = 0;
  std::vector<std::uint32_t> pendingSlots_;  ///< Statics added since the last rebuild.
  std::vector<std::uint32_t> restlessSlots_;  ///< Statics moved since they went into the tree.
  std::size_t restlessMovedNow_ = 0;  ///< Of those, how many moved since the last query.
  std::uint64_t queries_ = 1;         ///< findPairs calls so far, plus one.
  std::vector<std::uint32_t> movingSlots_;

  std::vector<Aabb> scratchBounds_;
  std::vector<std::uint32_t> scratchSlots_;
};

}  // namespace engine
