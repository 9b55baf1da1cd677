#pragma once
// Candidate pairs from bounding boxes. Static proxies live in a balanced tree; each moving proxy
// is queried against it, and moving proxies are swept against each other on x. Static-static
// pairs are never produced. Adding or removing proxies during play stays cheap: new statics wait
// in a short list that is scanned linearly and removed ones are only marked dead in the tree,
// until enough have piled up that the next query rebuilds the tree.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/physics/aabb.h"
#include "engine/physics/aabb_tree.h"
#include "engine/physics/id_pair.h"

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

  struct Proxy {
    std::uint32_t id = 0;
    Aabb bounds;
    std::uint32_t group = kNoGroup;
    bool moving = false;
    std::uint32_t treeItem = kNone;   ///< Item in tree_, for a static proxy in the tree.
    std::uint32_t listIndex = kNone;  ///< Index in movingSlots_ or pendingSlots_ otherwise.
  };

  static bool mayPair(const Proxy& a, const Proxy& b) {
    return a.group == kNoGroup || a.group != b.group;
  }

  std::uint32_t slotAt(std::uint32_t id) const;
  void attach(std::uint32_t slot);
  void detach(std::uint32_t slot);
  void rebuildTree();

  std::vector<Proxy> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::unordered_map<std::uint32_t, std::uint32_t> slotOf_;

  AabbTree tree_;
  std::vector<std::uint32_t> treeSlots_;  ///< Slot of each tree item; kNone once removed.
  std::size_t deadTreeItems_ = 0;
  std::vector<std::uint32_t> pendingSlots_;  ///< Statics added since the last rebuild.
  std::vector<std::uint32_t> movingSlots_;

  std::vector<Aabb> scratchBounds_;
  std::vector<std::uint32_t> scratchSlots_;
};

}  // namespace engine
