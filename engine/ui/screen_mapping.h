#pragma once
// Widgets are laid out on a reference portrait canvas (1080x1920 unless changed). On a real
// screen the canvas is scaled uniformly by min(screenW/refW, screenH/refH) and centred, so the
// whole layout is always visible and keeps its proportions; a screen of another shape shows
// bars (letterbox) on the sides or at the top and bottom.

#include "engine/core/math.h"
#include "engine/ui/rect_px.h"

namespace engine {

/// Converts between reference pixels and screen pixels (both y up, origin bottom-left).
struct ScreenMapping {
  float scale = 1;      ///< screen pixels per reference pixel
  Vec2 offsetPx{0, 0};  ///< where the canvas origin lands on the screen

  /// The centred uniform fit of `referenceSize` into `screenSizePx`; the identity when either
  /// size has a side that is not positive.
  static ScreenMapping fit(Vec2 referenceSize, Vec2 screenSizePx);

  Vec2 toScreen(Vec2 referencePx) const { return offsetPx + referencePx * scale; }
  Vec2 toReference(Vec2 screenPx) const { return (screenPx - offsetPx) / scale; }
  RectPx toScreen(const RectPx& referenceRect) const;
  RectPx toReference(const RectPx& screenRect) const;
};

}  // namespace engine
