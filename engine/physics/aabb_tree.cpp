#include "engine/physics/aabb_tree.h"

#include <algorithm>
#include <numeric>

namespace engine {

void AabbTree::build(std::span<const Aabb> bounds) {
  nodes_.clear();
  leafOf_.assign(bounds.size(), kNone);
  if (bounds.empty()) return;
  nodes_.reserve(2 * bounds.size() - 1);
  items_.resize(bounds.size());
  std::iota(items_.begin(), items_.end(), 0u);
  centres_.resize(bounds.size());
  for (std::size_t i = 0; i < bounds.size(); ++i) centres_[i] = bounds[i].min + bounds[i].max;
  buildRange(items_, bounds, kNone);
}

std::int32_t AabbTree::buildRange(std::span<std::uint32_t> items, std::span<const Aabb> bounds,
                                  std::int32_t parent) {
  const auto index = static_cast<std::int32_t>(nodes_.size());
  nodes_.push_back(Node{.bounds = bounds[items.front()], .parent = parent});
  if (items.size() == 1) {
    nodes_.back().item = items.front();
    leafOf_[items.front()] = index;
    return index;
  }

  glm::vec3 centreMin = centres_[items.front()];
  glm::vec3 centreMax = centreMin;
  for (const std::uint32_t item : items) {
    centreMin = glm::min(centreMin, centres_[item]);
    centreMax = glm::max(centreMax, centres_[item]);
  }
  const glm::vec3 spread = centreMax - centreMin;
  const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
  const std::size_t half = items.size() / 2;
  std::nth_element(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(half), items.end(),
                   [&](std::uint32_t lhs, std::uint32_t rhs) {
                     return centres_[lhs][axis] < centres_[rhs][axis];
                   });

  const std::int32_t left = buildRange(items.first(half), bounds, index);
  const std::int32_t right = buildRange(items.subspan(half), bounds, index);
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
    node.bounds = merged(nodes_[static_cast<std::size_t>(node.left)].bounds,
                         nodes_[static_cast<std::size_t>(node.right)].bounds);
    index = node.parent;
  }
}

}  // namespace engine
