#pragma once
// A uniform scale and an offset between reference pixels and screen pixels: how one anchor of
// the screen layout (screen_layout.h) places the canvas.

#include "engine/core/math.h"
#include "engine/ui/rect_px.h"

namespace engine {

/// Converts between reference pixels and screen pixels (both y up, origin bottom-left).
struct ScreenMapping {
  float scale = 1;      ///< screen pixels per reference pixel
  Vec2 offsetPx{0, 0};  ///< where the canvas origin lands on the screen

  Vec2 toScreen(Vec2 referencePx) const { return offsetPx + referencePx * scale; }
  Vec2 toReference(Vec2 screenPx) const { return (screenPx - offsetPx) / scale; }
  RectPx toScreen(const RectPx& referenceRect) const;
  RectPx toReference(const RectPx& screenRect) const;
};

}  // namespace engine
