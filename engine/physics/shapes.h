#pragma once
// Collision shapes in world space. They carry no identity or owner: the scene layer builds them
// from its colliders each step and hands them to the overlap tests and the broad phase.

#include <variant>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

/// A ball around `center`; `radius` >= 0 in world units.
struct Sphere {
  glm::vec3 center{0.0f};
  float radius = 0.0f;
};

/// An oriented box: `halfExtents` (each >= 0) along the box's own axes, turned by the unit
/// quaternion `rotation` (applied as rotation * v; renormalised before use) about `center`.
struct Box {
  glm::vec3 center{0.0f};
  glm::vec3 halfExtents{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

/// The points within `radius` (>= 0) of the segment from `a` to `b`; a == b is a sphere.
struct Capsule {
  glm::vec3 a{0.0f};
  glm::vec3 b{0.0f};
  float radius = 0.0f;
};

/// Any one collision shape.
using Shape = std::variant<Sphere, Box, Capsule>;

}  // namespace engine
