/*
 * Negates z for positions and directions alike; an unturned listener gets (0, 0, -1) as "at" and
 * (0, 1, 0) as "up".
 */
#include "engine/audio/openal/openal_space.h"

namespace engine {

Vec3 toOpenAlSpace(Vec3 world) {
  return {world.x, world.y, -world.z};
}

std::array<float, 6> openAlOrientation(Quat rotation) {
  const Vec3 at = toOpenAlSpace(rotation * Vec3(0, 0, 1));
  const Vec3 up = toOpenAlSpace(rotation * Vec3(0, 1, 0));
  return {at.x, at.y, at.z, up.x, up.y, up.z};
}

}  // namespace engine
