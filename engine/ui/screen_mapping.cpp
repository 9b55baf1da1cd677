#include "engine/ui/screen_mapping.h"

#include <algorithm>

namespace engine {

ScreenMapping ScreenMapping::fit(Vec2 referenceSize, Vec2 screenSizePx) {
  if (referenceSize.x <= 0 || referenceSize.y <= 0 || screenSizePx.x <= 0 || screenSizePx.y <= 0) {
    return ScreenMapping{};
  }
  const float scale = std::min(screenSizePx.x / referenceSize.x, screenSizePx.y / referenceSize.y);
  return ScreenMapping{.scale = scale, .offsetPx = (screenSizePx - referenceSize * scale) * 0.5f};
}

RectPx ScreenMapping::toScreen(const RectPx& referenceRect) const {
  const Vec2 corner = toScreen(Vec2{referenceRect.x, referenceRect.y});
  return RectPx{corner.x, corner.y, referenceRect.width * scale, referenceRect.height * scale};
}

RectPx ScreenMapping::toReference(const RectPx& screenRect) const {
  const Vec2 corner = toReference(Vec2{screenRect.x, screenRect.y});
  return RectPx{corner.x, corner.y, screenRect.width / scale, screenRect.height / scale};
}

}  // namespace engine
