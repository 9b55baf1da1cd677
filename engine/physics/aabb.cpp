#include "engine/physics/aabb.h"

#include <glm/gtc/quaternion.hpp>

namespace engine {

Aabb boundsOf(const Sphere& sphere) {
  const glm::vec3 r{sphere.radius};
  return Aabb{.min = sphere.center - r, .max = sphere.center + r};
}

Aabb boundsOf(const Box& box) {
  const glm::mat3 axes = glm::mat3_cast(glm::normalize(box.rotation));
  // Column j of `axes` is the box's local axis j in world space; the world half-width along
  // world axis i is the sum over j of |axes[j][i]| * halfExtents[j].
  const glm::vec3 halfWidth = glm::abs(axes[0]) * box.halfExtents.x +
                              glm::abs(axes[1]) * box.halfExtents.y +
                              glm::abs(axes[2]) * box.halfExtents.z;
  return Aabb{.min = box.center - halfWidth, .max = box.center + halfWidth};
}

Aabb boundsOf(const Capsule& capsule) {
  const glm::vec3 r{capsule.radius};
  return Aabb{.min = glm::min(capsule.a, capsule.b) - r, .max = glm::max(capsule.a, capsule.b) + r};
}

Aabb boundsOf(const Shape& shape) {
  return std::visit([](const auto& s) { return boundsOf(s); }, shape);
}

}  // namespace engine
