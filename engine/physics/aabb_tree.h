#pragma once
// A bounding-volume hierarchy over a set of boxes that rarely changes (the static colliders):
// built once by median splits, so it stays balanced; a moved item is refitted in place, which
// keeps queries correct but may loosen the tree until the next build.

#include <array>
#include <cassert>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/aabb.h"

namespace engine {

class AabbTree {
 public:
  /// Replaces the contents with `bounds`; item k of later calls is bounds[k].
  void build(std::span<const Aabb> bounds);

  /// Sets item `item`'s bounds (item < itemCount()) and refits its ancestors.
  void refit(std::uint32_t item, const Aabb& bounds);

  std::size_t itemCount() const { return leafOf_.size(); }

  /// Calls visit(item) once for every item whose bounds overlap `query`, in no set order.
  template <class Visit>
  void query(const Aabb& query, Visit&& visit) const;

 private:
  static constexpr std::int32_t kNone = -1;
  // Median splits give depth <= log2(items) + 1, so this bounds any realistic tree.
  static constexpr std::size_t kMaxDepth = 64;

  struct Node {
    Aabb bounds;
    std::int32_t left = kNone;  ///< kNone for a leaf.
    std::int32_t right = kNone;
    std::int32_t parent = kNone;
    std::uint32_t item = 0;  ///< Only meaningful for a leaf.
  };

  /// An item being placed by a build, beside twice its centre so splits read one array.
  struct Placed {
    glm::vec3 centre;
    std::uint32_t item;
  };

  std::int32_t buildRange(std::span<Placed> items, std::span<const Aabb> bounds, std::int32_t parent);

  std::vector<Node> nodes_;
  std::vector<std::int32_t> leafOf_;
  std::vector<Placed> placed_;  ///< Build scratch: items in the order being partitioned.
};

template <class Visit>
void AabbTree::query(const Aabb& query, Visit&& visit) const {
  if (nodes_.empty()) return;
  std::array<std::int32_t, kMaxDepth + 1> stack{};
  std::size_t top = 0;
  stack[top++] = 0;
  while (top > 0) {
    const Node& node = nodes_[static_cast<std::size_t>(stack[--top])];
    if (!overlaps(node.bounds, query)) continue;
    if (node.left == kNone) {
      visit(node.item);
      continue;
    }
    assert(top + 2 <= stack.size());
    stack[top++] = node.right;
    stack[top++] = node.left;
  }
}

}  // namespace engine
