/*
 * Breaks 2D shapes down into one growing list of triangles. Solid shapes all end in
 * fillTriangle(), while texturedQuad() brings its own uvs; both paths meet in addTriangle(), which
 * alone appends vertices and applies the clip rect. The list keeps the order of the calls, and a
 * clip affects only what is added after it is set. clear() empties the list but leaves the clip in
 * place.
 */
#include "engine/render/canvas_2d.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// The comparison sends NaN to 0 along with negative values, so lround() never sees it. 0.5 becomes
// 127.5 and rounds to 128.
std::uint8_t channel(float value) {
  const float clamped = value > 0.0f ? std::min(value, 1.0f) : 0.0f;
  return static_cast<std::uint8_t>(std::lround(clamped * 255.0f));
}

// Positive when b points counter-clockwise of a, with y up; the winding and ear tests below rest
// on this sign.
float cross2(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

CanvasVertex lerp(const CanvasVertex& a, const CanvasVertex& b, float t) {
  CanvasVertex out;
  out.positionPx = a.positionPx + (b.positionPx - a.positionPx) * t;
  out.uv = a.uv + (b.uv - a.uv) * t;
  out.rgba = a.rgba;  // triangles of one shape share their colour
  return out;
}

/// Clips a convex polygon against one axis-aligned edge (Sutherland-Hodgman).
template <class Inside, class Cut>
std::vector<CanvasVertex> clipEdge(const std::vector<CanvasVertex>& in, Inside inside, Cut cut) {
  std::vector<CanvasVertex> out;
  // A line crosses a convex outline at most twice, so at most two cut points are added.
  out.reserve(in.size() + 2);
  for (std::size_t i = 0; i < in.size(); ++i) {
    const CanvasVertex& a = in[i];
    const CanvasVertex& b = in[(i + 1) % in.size()];
    const bool ina = inside(a.positionPx);
    const bool inb = inside(b.positionPx);
    if (ina) out.push_back(a);
    // The cut is computed only when the ends lie on different sides, so the divisions in the cut
    // functions never meet a zero denominator.
    if (ina != inb) out.push_back(lerp(a, b, cut(a.positionPx, b.positionPx)));
  }
  return out;
}

}  // namespace

// Red lands in the lowest byte: (1, 0.5, 0, 1) gives 0xff0080ff, which a little-endian machine
// stores as r, g, b, a.
std::uint32_t packColour(Colour colour) {
  const std::array<std::uint8_t, 4> bytes{channel(colour.r), channel(colour.g), channel(colour.b), channel(colour.a)};
  std::uint32_t packed = 0;
  for (std::size_t i = 0; i < 4; ++i) packed |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
  return packed;
}

// Growing with the square root of the radius keeps the gap between chord and arc near 0.3 px until
// the limit of 96 is reached. Radius 100 gives 40 segments for a full circle and 10 for 90
// degrees.
int curveSegments(float radiusPx, float degrees) {
  const float arc = std::fabs(degrees) / 360.0f;
  const int full = std::clamp(static_cast<int>(std::sqrt(std::max(radiusPx, 0.0f)) * 4.0f), 8, 96);
  return std::max(2, static_cast<int>(std::ceil(static_cast<float>(full) * arc)));
}

void Canvas2D::addTriangle(const CanvasVertex& a, const CanvasVertex& b, const CanvasVertex& c) {
  if (!clip_) {
    vertices_.insert(vertices_.end(), {a, b, c});
    return;
  }
  const RectPx& r = *clip_;
  const float x0 = r.x, x1 = r.x + r.width, y0 = r.y, y1 = r.y + r.height;
  auto all = [&](auto test) { return test(a.positionPx) && test(b.positionPx) && test(c.positionPx); };
  auto insideRect = [&](Vec2 p) { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; };
  if (all(insideRect)) {
    vertices_.insert(vertices_.end(), {a, b, c});
    return;
  }
  // Cheap rejection of triangles wholly beyond one side. One that misses the rect only past a
  // corner gets through and is clipped away to nothing below.
  if (all([&](Vec2 p) { return p.x < x0; }) || all([&](Vec2 p) { return p.x > x1; }) ||
      all([&](Vec2 p) { return p.y < y0; }) || all([&](Vec2 p) { return p.y > y1; })) {
    return;
  }
  std::vector<CanvasVertex> poly{a, b, c};
  // Each pass trims the previous result against one side. With x0 = 5, an edge from x = 0 to x =
  // 10 is cut at t = 0.5, and its uv is interpolated to match.
  poly = clipEdge(poly, [&](Vec2 p) { return p.x >= x0; }, [&](Vec2 p, Vec2 q) { return (x0 - p.x) / (q.x - p.x); });
  poly = clipEdge(poly, [&](Vec2 p) { return p.x <= x1; }, [&](Vec2 p, Vec2 q) { return (x1 - p.x) / (q.x - p.x); });
  poly = clipEdge(poly, [&](Vec2 p) { return p.y >= y0; }, [&](Vec2 p, Vec2 q) { return (y0 - p.y) / (q.y - p.y); });
  poly = clipEdge(poly, [&](Vec2 p) { return p.y <= y1; }, [&](Vec2 p, Vec2 q) { return (y1 - p.y) / (q.y - p.y); });
  // The clipped polygon is still convex, so a fan covers it. Writing i + 1 < size avoids the
  // unsigned wrap of size - 1 when nothing is left.
  for (std::size_t i = 1; i + 1 < poly.size(); ++i) vertices_.insert(vertices_.end(), {poly[0], poly[i], poly[i + 1]});
}

void Canvas2D::fillTriangle(Vec2 a, Vec2 b, Vec2 c, Colour colour) {
  const std::uint32_t rgba = packColour(colour);
  addTriangle(solid(a, rgba), solid(b, rgba), solid(c, rgba));
}

void Canvas2D::fillRect(const RectPx& rect, Colour colour) {
  if (rect.width <= 0 || rect.height <= 0) return;
  const Vec2 p0{rect.x, rect.y};
  const Vec2 p1{rect.x + rect.width, rect.y};
  const Vec2 p2{rect.x + rect.width, rect.y + rect.height};
  const Vec2 p3{rect.x, rect.y + rect.height};
  fillTriangle(p0, p1, p2, colour);
  fillTriangle(p0, p2, p3, colour);
}

void Canvas2D::fillRoundedRect(const RectPx& rect, float radiusPx, Colour colour) {
  if (rect.width <= 0 || rect.height <= 0) return;
  // A 100 by 40 rect limits the radius to 20, which makes the short sides full half circles.
  const float r = std::clamp(radiusPx, 0.0f, 0.5f * std::min(rect.width, rect.height));
  if (r < 0.5f) {
    fillRect(rect, colour);
    return;
  }
  const int segments = curveSegments(r, 90);
  std::vector<Vec2> outline;
  outline.reserve(static_cast<std::size_t>(4 * (segments + 1)));
  // Lower right, upper right, upper left, lower left: this order must match the start angles -90,
  // 0, 90 and 180 below, or the outline would cross itself.
  const std::array<Vec2, 4> corners{Vec2{rect.x + rect.width - r, rect.y + r}, Vec2{rect.x + rect.width - r, rect.y + rect.height - r},
                                    Vec2{rect.x + r, rect.y + rect.height - r}, Vec2{rect.x + r, rect.y + r}};
  for (int corner = 0; corner < 4; ++corner) {
    const float start = -90.0f + 90.0f * static_cast<float>(corner);
    // Both ends of each arc are included; the straight sides are the gaps between one arc's last
    // point and the next arc's first.
    for (int s = 0; s <= segments; ++s) {
      const float degrees = start + 90.0f * static_cast<float>(s) / static_cast<float>(segments);
      const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
      outline.push_back(corners[static_cast<std::size_t>(corner)] + r * Vec2{std::cos(radians), std::sin(radians)});
    }
  }
  // The outline is convex: a fan from the centre.
  const Vec2 centre = rect.centre();
  for (std::size_t i = 0; i < outline.size(); ++i) fillTriangle(centre, outline[i], outline[(i + 1) % outline.size()], colour);
}

void Canvas2D::fillEllipse(Vec2 centre, Vec2 radiiPx, Colour colour, float startDegrees, float endDegrees) {
  if (radiiPx.x <= 0 || radiiPx.y <= 0 || endDegrees <= startDegrees) return;
  // Capped at one turn so that no part is covered twice.
  const float sweep = std::min(endDegrees - startDegrees, 360.0f);
  const int segments = curveSegments(std::max(radiiPx.x, radiiPx.y), sweep);
  Vec2 previous{};
  for (int s = 0; s <= segments; ++s) {
    const float degrees = startDegrees + sweep * static_cast<float>(s) / static_cast<float>(segments);
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    // The angle is applied before the radii stretch it: with radii (20, 10), 45 degrees points
    // along (14.1, 7.1), not along the diagonal.
    const Vec2 p = centre + radiiPx * Vec2{std::cos(radians), std::sin(radians)};
    if (s > 0) fillTriangle(centre, previous, p, colour);
    previous = p;
  }
}

std::vector<std::uint32_t> triangulatePolygon(std::span<const Vec2> points) {
  std::vector<std::uint32_t> triangles;
  const std::size_t n = points.size();
  if (n < 3) return triangles;
  double area = 0;
  // Sums to twice the signed area; a counter-clockwise unit square gives 2.
  for (std::size_t i = 0; i < n; ++i) area += static_cast<double>(cross2(points[i], points[(i + 1) % n]));
  const bool counterClockwise = area > 0;
  // The corners not yet cut off, as indices in counter-clockwise order. Clockwise input is
  // reversed so that isEar() can rely on one sign.
  std::vector<std::uint32_t> left(n);
  for (std::size_t i = 0; i < n; ++i) left[i] = static_cast<std::uint32_t>(counterClockwise ? i : n - 1 - i);

  auto isEar = [&](std::size_t i) {
    const std::size_t m = left.size();
    const Vec2 a = points[left[(i + m - 1) % m]];
    const Vec2 b = points[left[i]];
    const Vec2 c = points[left[(i + 1) % m]];
    // Zero is refused too, so a corner on a straight line or a repeated point is not taken as an
    // ear.
    if (cross2(b - a, c - b) <= 0) return false;  // reflex
    for (std::size_t j = 0; j < m; ++j) {
      if (j == i || j == (i + 1) % m || j == (i + m - 1) % m) continue;
      const Vec2 p = points[left[j]];
      // A point on the triangle's border also blocks the ear.
      if (cross2(b - a, p - a) >= 0 && cross2(c - b, p - b) >= 0 && cross2(a - c, p - c) >= 0) return false;
    }
    return true;
  };

  std::size_t guard = 0;
  std::size_t i = 0;
  // The guard ends the search when no ear can be found, as may happen with self-crossing or flat
  // outlines.
  while (left.size() > 3 && guard < 4 * n * n) {
    ++guard;
    const std::size_t m = left.size();
    if (isEar(i % m)) {
      const std::size_t e = i % m;
      triangles.insert(triangles.end(), {left[(e + m - 1) % m], left[e], left[(e + 1) % m]});
      // i stays put and is taken modulo the smaller size on the next pass.
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(e));
    } else {
      ++i;
    }
  }
  if (left.size() == 3) {
    triangles.insert(triangles.end(), {left[0], left[1], left[2]});
  } else {
    // Not a simple polygon: fall back to a fan of what is left.
    for (std::size_t k = 1; k + 1 < left.size(); ++k) triangles.insert(triangles.end(), {left[0], left[k], left[k + 1]});
  }
  return triangles;
}

// Fewer than three points yield no triangles, so nothing is drawn.
void Canvas2D::fillPolygon(std::span<const Vec2> points, Colour colour) {
  const std::vector<std::uint32_t> triangles = triangulatePolygon(points);
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    fillTriangle(points[triangles[i]], points[triangles[i + 1]], points[triangles[i + 2]], colour);
  }
}

void Canvas2D::strokeLine(std::span<const Vec2> points, float widthPx, Colour colour) {
  if (points.size() < 2 || widthPx <= 0) return;
  const float half = 0.5f * widthPx;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const Vec2 a = points[i];
    const Vec2 b = points[i + 1];
    const Vec2 d = b - a;
    const float length = glm::length(d);
    // Skips repeated points, whose direction would need a division by zero; a line of identical
    // points draws nothing.
    if (length < 1e-6f) continue;
    const Vec2 along = d / length * half;
    const Vec2 side{-along.y, along.x};
    // Each segment is its own rectangle, lengthened by half the width at both ends so that
    // neighbours overlap at the joint. From (0, 0) to (10, 0) with width 4 it spans x -2 to 12 and
    // y -2 to 2.
    const Vec2 a0 = a - along + side, a1 = a - along - side;
    const Vec2 b0 = b + along + side, b1 = b + along - side;
    fillTriangle(a1, b1, b0, colour);
    fillTriangle(a1, b0, a0, colour);
  }
}

// Goes straight to addTriangle() because its corners need different uvs. A clip cuts the uvs along
// with the positions, so a trimmed glyph loses its edge instead of being squeezed.
void Canvas2D::texturedQuad(const RectPx& rect, Vec2 uvMin, Vec2 uvMax, Colour colour) {
  const std::uint32_t rgba = packColour(colour);
  const CanvasVertex p0{.positionPx = {rect.x, rect.y}, .uv = {uvMin.x, uvMin.y}, .rgba = rgba};
  const CanvasVertex p1{.positionPx = {rect.x + rect.width, rect.y}, .uv = {uvMax.x, uvMin.y}, .rgba = rgba};
  const CanvasVertex p2{.positionPx = {rect.x + rect.width, rect.y + rect.height}, .uv = {uvMax.x, uvMax.y}, .rgba = rgba};
  const CanvasVertex p3{.positionPx = {rect.x, rect.y + rect.height}, .uv = {uvMin.x, uvMax.y}, .rgba = rgba};
  addTriangle(p0, p1, p2);
  addTriangle(p0, p2, p3);
}

}  // namespace engine
