#pragma once
// Turns about one axis for poses that run every frame. Each equals engine::eulerDegrees with
// the other two angles zero bit for bit (the same products, with the two turns by zero already
// known), so poses built on them place colliders and pictures exactly as before.

#include "engine/core/math.h"

namespace content {

/// engine::eulerDegrees(degrees, 0, 0), bit for bit.
inline engine::Quat pitchDegrees(float degrees) {
  const engine::Quat none{1, 0, 0, 0};
  return none * glm::angleAxis(glm::radians(degrees), engine::Vec3{1, 0, 0}) * none;
}

/// engine::eulerDegrees(0, degrees, 0), bit for bit.
inline engine::Quat yawDegrees(float degrees) {
  const engine::Quat none{1, 0, 0, 0};
  return glm::angleAxis(glm::radians(degrees), engine::Vec3{0, 1, 0}) * none * none;
}

}  // namespace content
