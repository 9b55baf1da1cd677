#pragma once
// A picture is a small vector drawing: filled rounded rectangles, ellipses, polygons, lines and
// text lines, in painting order, on a design canvas of its own size. Drawn into a widget's rect
// it is stretched to fill it, or fitted inside it keeping its shape; every colour is multiplied
// by the widget's tint. Coordinates are design units, y up, origin bottom-left.

#include <string>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/colour.h"
#include "engine/ui/rect_px.h"
#include "engine/ui/text.h"

namespace engine {

struct FilledRect {
  RectPx rect{};
  float cornerRadius = 0;  ///< in design units; corners stay round when the picture is stretched
  Colour colour{};
};

struct FilledEllipse {
  Vec2 centre{0, 0};
  Vec2 radii{1, 1};
  Colour colour{};
  float startDegrees = 0;  ///< a pie slice from start to end, counter-clockwise from +x
  float endDegrees = 360;
};

/// A simple polygon (convex or not, without self-crossings), its points in either order.
struct FilledPolygon {
  std::vector<Vec2> points{};
  Colour colour{};
};

/// A thick segment; a polyline when more than two points are given.
struct StrokedLine {
  std::vector<Vec2> points{};
  float width = 1;  ///< in design units
  Colour colour{};
};

/// One or more lines of text laid out in `rect` (wrapped at spaces, shrunk to fit).
struct TextLabel {
  RectPx rect{};
  std::string text{};
  float fontSize = 10;  ///< in design units
  Colour colour{};
  TextAlignment alignment = TextAlignment::Centre;
};

using PictureShape = std::variant<FilledRect, FilledEllipse, FilledPolygon, StrokedLine, TextLabel>;

enum class PictureFit {
  Stretch,  ///< fills the rect, each axis scaled on its own
  Contain,  ///< the largest copy that fits, keeping proportions, centred
};

struct Picture {
  Vec2 size{100, 100};  ///< the design canvas
  PictureFit fit = PictureFit::Stretch;
  std::vector<PictureShape> shapes{};
};

}  // namespace engine
