/*
 * Builds a binary tree of boxes by splitting the items in half, and repairs it upwards when one
 * item's box changes. Nodes refer to each other by index in one array, and leafOf_ leads from an
 * item to its leaf. A build fills both, which refit then relies on to climb from leaf to root.
 */
#include "engine/physics/aabb_tree.h"

#include <algorithm>

namespace engine {

void AabbTree::build(std::span<const Aabb> bounds) {
  nodes_.clear();
  leafOf_.assign(bounds.size(), kNone);
  if (bounds.empty()) return;
  // A tree with n leaves has n - 1 inner nodes, so 5 items need 9 nodes.
  nodes_.reserve(2 * bounds.size() - 1);
  placed_.resize(bounds.size());
  for (std::size_t i = 0; i < bounds.size(); ++i) {
    placed_[i] = Placed{.centre = bounds[i].min + bounds[i].max, .item = static_cast<std::uint32_t>(i)};
  }
  buildRange(placed_, bounds, kNone);
}

std::int32_t AabbTree::buildRange(std::span<Placed> items, std::span<const Aabb> bounds, std::int32_t parent) {
  const auto index = static_cast<std::int32_t>(nodes_.size());
  if (items.size() == 1) {
    const std::uint32_t item = items.front().item;
    nodes_.push_back(Node{.bounds = bounds[item], .parent = parent, .item = item});
    leafOf_[item] = index;
    return index;
  }
  // Added before its children, which puts the root at index 0, where query starts. Its box is
  // filled in once both children have theirs.
  nodes_.push_back(Node{.bounds = {}, .parent = parent});

  glm::vec3 centreMin = items.front().centre;
  glm::vec3 centreMax = centreMin;
  for (const Placed& placed : items) {
    centreMin = glm::min(centreMin, placed.centre);
    centreMax = glm::max(centreMax, placed.centre);
  }
  const glm::vec3 spread = centreMax - centreMin;
  const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
  // With two or more items both halves are non-empty, so the recursion ends even when the centres
  // coincide: 5 items split into 2 and 3.
  const std::size_t half = items.size() / 2;
  const auto middle = items.begin() + static_cast<std::ptrdiff_t>(half);
  // A comparison for each axis, so that selecting reads its coordinate directly.
  const auto selectBy = [&items, middle](auto coordinate) {
    std::nth_element(items.begin(), middle, items.end(),
                     [coordinate](const Placed& lhs, const Placed& rhs) { return coordinate(lhs) < coordinate(rhs); });
  };
  switch (axis) {
    case 0: selectBy([](const Placed& p) { return p.centre.x; }); break;
    case 1: selectBy([](const Placed& p) { return p.centre.y; }); break;
    default: selectBy([](const Placed& p) { return p.centre.z; }); break;
  }

  const std::int32_t left = buildRange(items.first(half), bounds, index);
  const std::int32_t right = buildRange(items.subspan(half), bounds, index);
  // Looked up after both recursive calls, since they append to nodes_.
  Node& node = nodes_[static_cast<std::size_t>(index)];
  node.bounds = merged(nodes_[static_cast<std::size_t>(left)].bounds,
                       nodes_[static_cast<std::size_t>(right)].bounds);
  node.left = left;
  node.right = right;
  return index;
}

void AabbTree::refit(std::uint32_t item, const Aabb& bounds) {
  std::int32_t index = leafOf_.at(item);
  nodes_[static_cast<std::size_t>(index)].bounds = bounds;
  index = nodes_[static_cast<std::size_t>(index)].parent;
  while (index != kNone) {
    Node& node = nodes_[static_cast<std::size_t>(index)];
    // Merged afresh from both children rather than grown, so an ancestor can shrink as well when
    // the item moves inwards.
    node.bounds = merged(nodes_[static_cast<std::size_t>(node.left)].bounds,
                         nodes_[static_cast<std::size_t>(node.right)].bounds);
    index = node.parent;
  }
}

}  // namespace engine
