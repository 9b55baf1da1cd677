/*
 * Fits the reference canvas into a screen's safe area once, in the constructor, and then derives
 * each anchor's mapping from the stored scale and safe rect. Anchors differ only in offset, never
 * in scale.
 */
#include "engine/ui/screen_layout.h"

#include <algorithm>

namespace engine {

ScreenLayout::ScreenLayout(Vec2 referenceSize, Vec2 screenSizePx, EdgeInsetsPx safeAreaPx)
    : referenceSize_(referenceSize), screenSizePx_(screenSizePx) {
  const RectPx safe{safeAreaPx.left, safeAreaPx.bottom, screenSizePx.x - safeAreaPx.left - safeAreaPx.right,
                    screenSizePx.y - safeAreaPx.top - safeAreaPx.bottom};
  // Checked before the divisions below, so neither a zero reference side nor an empty safe area
  // reaches them.
  const bool usable = referenceSize.x > 0 && referenceSize.y > 0 && safe.width > 0 && safe.height > 0 &&
                      safeAreaPx.left >= 0 && safeAreaPx.right >= 0 && safeAreaPx.top >= 0 && safeAreaPx.bottom >= 0;
  if (!usable) {
    safe_ = RectPx{0, 0, std::max(screenSizePx.x, 0.0f), std::max(screenSizePx.y, 0.0f)};
    fits_ = false;
    return;
  }
  safe_ = safe;
  // The smaller ratio keeps both sides inside: a 1080x1920 canvas on a bare 1080x2400 screen gives
  // min(1, 1.25) = 1.
  scale_ = std::min(safe.width / referenceSize.x, safe.height / referenceSize.y);
}

ScreenMapping ScreenLayout::mapping(Anchor anchor) const {
  if (!fits_) return ScreenMapping{};
  const Vec2 canvas = referenceSize_ * scale_;
  const float left = safe_.x;
  // The offsets share out the space the scaled canvas leaves over. With 480 spare pixels of height
  // and no insets, bottom is 0, centreY 240 and top 480.
  const float centreX = safe_.x + 0.5f * (safe_.width - canvas.x);
  const float right = safe_.x + safe_.width - canvas.x;
  const float bottom = safe_.y;
  const float centreY = safe_.y + 0.5f * (safe_.height - canvas.y);
  const float top = safe_.y + safe_.height - canvas.y;
  Vec2 offset{centreX, centreY};
  switch (anchor) {
    case Anchor::Inherit:
    case Anchor::Centre:
    case Anchor::Fill: break;
    case Anchor::Top: offset = {centreX, top}; break;
    case Anchor::Bottom: offset = {centreX, bottom}; break;
    case Anchor::Left: offset = {left, centreY}; break;
    case Anchor::Right: offset = {right, centreY}; break;
    case Anchor::TopLeft: offset = {left, top}; break;
    case Anchor::TopRight: offset = {right, top}; break;
    case Anchor::BottomLeft: offset = {left, bottom}; break;
    case Anchor::BottomRight: offset = {right, bottom}; break;
  }
  return ScreenMapping{.scale = scale_, .offsetPx = offset};
}

RectPx ScreenLayout::toScreen(const RectPx& referenceRect, Anchor anchor) const {
  // Tested before mapping(), so Fill covers the whole screen even when the layout fell back to the
  // identity.
  if (anchor == Anchor::Fill) return RectPx{0, 0, screenSizePx_.x, screenSizePx_.y};
  return mapping(anchor).toScreen(referenceRect);
}

}  // namespace engine
