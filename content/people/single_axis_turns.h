#pragma once
// Turns about one axis for poses that run every frame. Each equals engine::eulerDegrees with
// the other two angles zero bit for bit, so poses built on them place colliders and pictures
// exactly as before. The Euler turn multiplies the one turn by two identities; while the
// turn's w is positive and its axis part is not zero, those products leave w and the axis part
// as they are and make the other two parts +0 (ones and zeros, signed zeros included, worked
// through glm's product), so the products are skipped; any other turn (half-turns and beyond,
// zero, NaN) goes through them.

#include "engine/core/math.h"

namespace content {

/// engine::eulerDegrees(degrees, 0, 0), bit for bit.
inline engine::Quat pitchDegrees(float degrees) {
  const engine::Quat turn = glm::angleAxis(glm::radians(degrees), engine::Vec3{1, 0, 0});
  if (turn.w > 0 && turn.x != 0) return engine::Quat{turn.w, turn.x, 0, 0};
  const engine::Quat none{1, 0, 0, 0};
  return none * turn * none;
}

/// engine::eulerDegrees(0, degrees, 0), bit for bit.
inline engine::Quat yawDegrees(float degrees) {
  const engine::Quat turn = glm::angleAxis(glm::radians(degrees), engine::Vec3{0, 1, 0});
  if (turn.w > 0 && turn.y != 0) return engine::Quat{turn.w, 0, turn.y, 0};
  const engine::Quat none{1, 0, 0, 0};
  return turn * none * none;
}

}  // namespace content
