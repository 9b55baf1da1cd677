#pragma once

#include "engine/core/math.h"

namespace engine {

/// An axis-aligned rectangle in pixels, y up, origin at its bottom-left corner.
struct RectPx {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  /// Half-open: the left and bottom edges are inside, the right and top edges are not.
  bool contains(Vec2 pointPx) const {
    return pointPx.x >= x && pointPx.x < x + width && pointPx.y >= y && pointPx.y < y + height;
  }
  Vec2 centre() const { return {x + width * 0.5f, y + height * 0.5f}; }

  bool operator==(const RectPx&) const = default;
};

/// Distances in pixels in from each edge of a screen (a notch, rounded corners, a home bar).
struct EdgeInsetsPx {
  float top = 0;
  float bottom = 0;
  float left = 0;
  float right = 0;

  bool operator==(const EdgeInsetsPx&) const = default;
};

}  // namespace engine
