#pragma once
// OpenAL's space is right-handed (x right, y up, the listener looking along −z); ours is
// left-handed (x right, y up, looking along +z). Mirroring z maps one onto the other and keeps
// left and right where they were.

#include <array>

#include "engine/core/math.h"

namespace engine {

/// A world position or direction in OpenAL's coordinates.
Vec3 toOpenAlSpace(Vec3 world);

/// The listener orientation OpenAL takes (its "at" vector, then its "up" vector) for a listener
/// turned by `rotation`, looking along its own +z with its +y up.
std::array<float, 6> openAlOrientation(Quat rotation);

}  // namespace engine
