#pragma once
// The 2D layer's triangle list: every widget, picture and glyph becomes textured, coloured
// triangles in screen pixels (y up), sampled from one font atlas, so the whole layer is one
// draw call. Solid shapes sample the atlas's solid texel. An optional clip rect trims whatever
// is added while it is set (a gauge's fill, a picture that reaches past its widget).

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/colour.h"
#include "engine/ui/rect_px.h"

namespace engine {

struct CanvasVertex {
  Vec2 positionPx{0, 0};
  Vec2 uv{0, 0};
  std::uint32_t rgba = 0xffffffffu;  ///< bytes r, g, b, a in memory order
};

/// `colour` clamped and packed into CanvasVertex::rgba.
std::uint32_t packColour(Colour colour);

class Canvas2D {
 public:
  /// `solidUv` is an atlas texel that reads fully inside (solid colour).
  explicit Canvas2D(Vec2 solidUv = {0, 0}) : solidUv_(solidUv) {}

  void clear() { vertices_.clear(); }
  const std::vector<CanvasVertex>& vertices() const { return vertices_; }

  /// Trims everything added from now on to `clipPx` (nullopt: no trimming).
  void setClip(std::optional<RectPx> clipPx) { clip_ = clipPx; }
  const std::optional<RectPx>& clip() const { return clip_; }

  void fillTriangle(Vec2 a, Vec2 b, Vec2 c, Colour colour);
  void fillRect(const RectPx& rect, Colour colour);
  /// A rect with circular corners of `radiusPx` (limited to half the shorter side).
  void fillRoundedRect(const RectPx& rect, float radiusPx, Colour colour);
  /// A filled ellipse, or the pie slice between two angles in degrees (counter-clockwise from +x).
  void fillEllipse(Vec2 centre, Vec2 radiiPx, Colour colour, float startDegrees = 0, float endDegrees = 360);
  /// A simple polygon, convex or not, in either winding.
  void fillPolygon(std::span<const Vec2> points, Colour colour);
  /// A polyline of `widthPx` with square joints.
  void strokeLine(std::span<const Vec2> points, float widthPx, Colour colour);
  /// A textured quad (a glyph): the rect's corners take the uv rect's corners, y up.
  void texturedQuad(const RectPx& rect, Vec2 uvMin, Vec2 uvMax, Colour colour);

 private:
  void addTriangle(const CanvasVertex& a, const CanvasVertex& b, const CanvasVertex& c);
  CanvasVertex solid(Vec2 p, std::uint32_t rgba) const { return {.positionPx = p, .uv = solidUv_, .rgba = rgba}; }

  Vec2 solidUv_;
  std::optional<RectPx> clip_;
  std::vector<CanvasVertex> vertices_;
};

/// Segments for a curve of `radiusPx` over `degrees`, fine enough to look round.
int curveSegments(float radiusPx, float degrees);

/// Triangulates a simple polygon by ear clipping; returns index triples into `points`.
std::vector<std::uint32_t> triangulatePolygon(std::span<const Vec2> points);

}  // namespace engine
