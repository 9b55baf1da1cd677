#pragma once
// Widgets are designed on a reference portrait canvas (1080x1920 unless changed) and placed on
// a real screen of any shape and size. The canvas is scaled uniformly by the largest factor that
// fits it inside the screen's safe area (the part no notch, rounded corner or home indicator
// covers), so the whole design stays visible and keeps its proportions. Each widget is then
// pinned by its anchor: one anchored to the top keeps its distance from the canvas's top edge,
// measured down from the top of the safe area; bottom, left and right likewise; a centred one
// stays centred in the safe area. A widget anchored to Fill covers every pixel of the screen,
// insets and all, whatever its rect: dims, backdrops, tints, backgrounds.

#include <cstdint>

#include "engine/core/math.h"
#include "engine/ui/rect_px.h"
#include "engine/ui/screen_mapping.h"

namespace engine {

/// Where a widget is pinned on the real screen.
enum class Anchor : std::uint8_t {
  Inherit,  ///< that of the nearest widget above it in the hierarchy (under Fill: Centre), else Centre
  Centre,
  Top,
  Bottom,
  Left,
  Right,
  TopLeft,
  TopRight,
  BottomLeft,
  BottomRight,
  Fill,
};

/// The reference canvas laid out on one screen.
class ScreenLayout {
 public:
  /// The identity: a screen the size of a 1080x1920 canvas, no insets.
  ScreenLayout() = default;
  /// A side that is not positive, a negative inset or insets that leave no safe area give the
  /// identity mapping for every anchor.
  ScreenLayout(Vec2 referenceSize, Vec2 screenSizePx, EdgeInsetsPx safeAreaPx = {});

  /// Screen pixels per reference pixel, the same for every anchor.
  float scale() const { return scale_; }
  Vec2 screenSizePx() const { return screenSizePx_; }
  /// The part of the screen that anchored widgets keep inside.
  const RectPx& safeRectPx() const { return safe_; }

  /// How reference pixels of a widget with this (resolved) anchor map to the screen. Fill maps
  /// like Centre here: it is a widget's rect that Fill stretches (toScreen).
  ScreenMapping mapping(Anchor anchor) const;
  /// Where a rect in reference pixels lands for `anchor`: the whole screen for Fill.
  RectPx toScreen(const RectPx& referenceRect, Anchor anchor) const;

 private:
  Vec2 referenceSize_{1080, 1920};
  Vec2 screenSizePx_{1080, 1920};
  RectPx safe_{0, 0, 1080, 1920};
  float scale_ = 1;
  bool fits_ = true;
};

}  // namespace engine
