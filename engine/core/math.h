#pragma once
// Vector and rotation helpers shared by the engine. The world is left-handed (x right, y up,
// z forward); rotations are ordinary unit quaternions applied as q * v, so a positive turn
// about y carries +z towards +x.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;

/// The rotation for Euler angles in degrees, applied about z, then x, then y.
Quat eulerDegrees(float xDegrees, float yDegrees, float zDegrees);
Quat eulerDegrees(Vec3 degrees);

/// A turn of `degrees` about `axis` (need not be unit length; a zero axis gives no turn).
Quat axisAngleDegrees(Vec3 axis, float degrees);

/// `current` moved towards `target` by at most `maxDistance`, never past it.
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistance);

/// Position equality as scene scripts use it: squared distance below 1e-10.
bool nearlyEqual(Vec3 a, Vec3 b);

}  // namespace engine
