#pragma once

#include <glm/glm.hpp>

#include "engine/physics/shapes.h"

namespace engine {

/// An axis-aligned box in world space; valid when min <= max on every axis.
struct Aabb {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
};

/// True when the boxes share at least one point (touching faces count).
inline bool overlaps(const Aabb& a, const Aabb& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
         a.min.z <= b.max.z && b.min.z <= a.max.z;
}

/// The smallest box holding both.
inline Aabb merged(const Aabb& a, const Aabb& b) {
  return Aabb{.min = glm::min(a.min, b.min), .max = glm::max(a.max, b.max)};
}

/// True when `inner` lies entirely within `outer` (shared faces allowed).
inline bool contains(const Aabb& outer, const Aabb& inner) {
  return glm::all(glm::lessThanEqual(outer.min, inner.min)) &&
         glm::all(glm::lessThanEqual(inner.max, outer.max));
}

/// The tightest axis-aligned bounds of each shape (for a box: the exact bounds of its rotated
/// corners).
Aabb boundsOf(const Sphere& sphere);
Aabb boundsOf(const Box& box);
Aabb boundsOf(const Capsule& capsule);
Aabb boundsOf(const Shape& shape);

}  // namespace engine
