/*
 * Converts a rect by mapping its corner as a point and only scaling its size, which the offset
 * must not shift. toReference() needs a scale other than zero.
 */
#include "engine/ui/screen_mapping.h"

namespace engine {

RectPx ScreenMapping::toScreen(const RectPx& referenceRect) const {
  const Vec2 corner = toScreen(Vec2{referenceRect.x, referenceRect.y});
  return RectPx{corner.x, corner.y, referenceRect.width * scale, referenceRect.height * scale};
}

RectPx ScreenMapping::toReference(const RectPx& screenRect) const {
  const Vec2 corner = toReference(Vec2{screenRect.x, screenRect.y});
  return RectPx{corner.x, corner.y, screenRect.width / scale, screenRect.height / scale};
}

}  // namespace engine
