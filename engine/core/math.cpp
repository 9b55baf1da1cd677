/*
 * Builds rotations from angles in degrees and moves or compares positions.
 */
#include "engine/core/math.h"

#include <cmath>

namespace engine {

Quat eulerDegrees(float xDegrees, float yDegrees, float zDegrees) {
  const Quat qx = glm::angleAxis(glm::radians(xDegrees), Vec3{1, 0, 0});
  const Quat qy = glm::angleAxis(glm::radians(yDegrees), Vec3{0, 1, 0});
  const Quat qz = glm::angleAxis(glm::radians(zDegrees), Vec3{0, 0, 1});
  // The rightmost factor acts first. With x = 90 and y = 90, +z goes to -y and stays there; the
  // reverse order would give +x.
  return qy * qx * qz;
}

Quat eulerDegrees(Vec3 degrees) { return eulerDegrees(degrees.x, degrees.y, degrees.z); }

Quat axisAngleDegrees(Vec3 axis, float degrees) {
  const float length = glm::length(axis);
  if (length <= 0.0f) return Quat{1, 0, 0, 0};
  return glm::angleAxis(glm::radians(degrees), axis / length);
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistance) {
  const Vec3 delta = target - current;
  const float distanceSquared = glm::dot(delta, delta);
  // From the origin to (3, 4, 0), a limit of 5 lands exactly on the target and a limit of 1 gives
  // (0.6, 0.8, 0). A negative limit moves away from the target; its sign is tested because
  // squaring would lose it.
  if (distanceSquared == 0.0f || (maxDistance >= 0.0f && distanceSquared <= maxDistance * maxDistance)) {
    return target;
  }
  return current + delta / std::sqrt(distanceSquared) * maxDistance;
}

bool nearlyEqual(Vec3 a, Vec3 b) {
  const Vec3 d = a - b;
  return glm::dot(d, d) < 1e-10f;
}

}  // namespace engine
