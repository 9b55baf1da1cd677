/*
 * Draws shapes on a Canvas2D and judges the triangles it emits by their summed area, so the checks
 * do not depend on how a shape is cut up. One helper measures a triangle list, another measures
 * the source outline, and the polygon test sets the two against each other. The clip test adds
 * bounds and uv checks on the same vertices, and the last test looks at colour packing alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/render/canvas_2d.h"

namespace engine {
namespace {

// Half the absolute cross product of each triangle, so winding does not matter; triangles that
// overlap are counted twice, which makes a double cover show up as too much area.
float area(const std::vector<CanvasVertex>& vertices) {
  double sum = 0;
  for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
    const Vec2 a = vertices[i].positionPx, b = vertices[i + 1].positionPx, c = vertices[i + 2].positionPx;
    sum += std::fabs(static_cast<double>((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x))) * 0.5;
  }
  return static_cast<float>(sum);
}

// Alternates the two radii around (100, 100): star(5, 80, 32) gives 10 corners, 36 degrees apart.
std::vector<Vec2> star(int points, float outer, float inner) {
  std::vector<Vec2> out;
  for (int i = 0; i < 2 * points; ++i) {
    const float a = std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(points);
    const float r = i % 2 == 0 ? outer : inner;
    out.push_back({100 + r * std::sin(a), 100 + r * std::cos(a)});
  }
  return out;
}

// The shoelace sum; the modulo joins the last corner to the first, and fabs drops the sign that
// the winding gives.
float polygonArea(const std::vector<Vec2>& p) {
  float sum = 0;
  for (std::size_t i = 0; i < p.size(); ++i) sum += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
  return std::fabs(sum) * 0.5f;
}

TEST(CanvasTest, ConcavePolygonsTriangulateExactlyInEitherWinding) {
  for (const bool reversed : {false, true}) {
    std::vector<Vec2> points = star(5, 80, 32);
    if (reversed) std::reverse(points.begin(), points.end());
    // A simple polygon of n corners cuts into n - 2 triangles: 10 corners give 8, so 24 entries.
    EXPECT_EQ(triangulatePolygon(points).size(), 3 * (points.size() - 2));
    Canvas2D canvas;
    canvas.fillPolygon(points, {1, 1, 1, 1});
    EXPECT_NEAR(area(canvas.vertices()), polygonArea(points), 0.5f) << (reversed ? "clockwise" : "counter-clockwise");
  }
}

// Rounding four corners of radius r removes (4 - pi) * r * r. The radius of 90 is expected to act
// as 20, half the short side, and the line gains half its width at each end: 110 by 10.
TEST(CanvasTest, ShapesCoverTheirArea) {
  const struct {
    const char* name;
    void (*draw)(Canvas2D&);
    float expected;
    float tolerance;  ///< curves are polygons inside the true outline
  } cases[] = {
      {"rect", [](Canvas2D& c) { c.fillRect({10, 10, 200, 50}, {}); }, 10000, 0.01f},
      {"rounded rect", [](Canvas2D& c) { c.fillRoundedRect({0, 0, 200, 100}, 20, {}); },
       200 * 100 - (4 - std::numbers::pi_v<float>) * 400, 40},
      {"radius past half the side", [](Canvas2D& c) { c.fillRoundedRect({0, 0, 100, 40}, 90, {}); },
       100 * 40 - (4 - std::numbers::pi_v<float>) * 400, 30},
      {"ellipse", [](Canvas2D& c) { c.fillEllipse({0, 0}, {100, 50}, {}); }, std::numbers::pi_v<float> * 5000, 160},
      {"quarter pie", [](Canvas2D& c) { c.fillEllipse({0, 0}, {100, 100}, {}, 0, 90); },
       std::numbers::pi_v<float> * 10000 / 4, 80},
      {"line", [](Canvas2D& c) { c.strokeLine(std::vector<Vec2>{{0, 0}, {100, 0}}, 10, {}); }, 110 * 10, 0.01f},
      {"empty rect", [](Canvas2D& c) { c.fillRect({0, 0, 0, 10}, {}); }, 0, 0},
  };
  for (const auto& c : cases) {
    Canvas2D canvas;
    c.draw(canvas);
    EXPECT_NEAR(area(canvas.vertices()), c.expected, c.tolerance) << c.name;
  }
}

TEST(CanvasTest, TheClipTrimsShapesAndInterpolatesUvs) {
  Canvas2D canvas({0.5f, 0.5f});
  canvas.setClip(RectPx{0, 0, 50, 100});
  canvas.fillRect({-20, 10, 100, 20}, {});      // 50 of its 100 px of width stay
  canvas.fillRect({60, 10, 10, 10}, {});        // wholly outside
  canvas.texturedQuad({0, 50, 100, 10}, {0, 0}, {1, 1}, {});
  EXPECT_NEAR(area(canvas.vertices()), 50 * 20 + 50 * 10, 0.01f);
  for (const CanvasVertex& v : canvas.vertices()) {
    EXPECT_LE(v.positionPx.x, 50.0f);
    EXPECT_GE(v.positionPx.x, 0.0f);
    // Only the textured quad reaches y 50; the first rectangle ends at 30.
    if (v.positionPx.y >= 50) {
      EXPECT_NEAR(v.uv.x, v.positionPx.x / 100.0f, 1e-5f) << "uv follows the cut";
    }
  }
  canvas.setClip(std::nullopt);
  const std::size_t before = canvas.vertices().size();
  canvas.fillRect({60, 10, 10, 10}, {});
  EXPECT_EQ(canvas.vertices().size(), before + 6);
}

TEST(CanvasTest, ColoursPackAsBytesInRgbaOrderAndClamp) {
  const std::uint32_t packed = packColour({1, 0.5f, 0, 2});
  const auto* bytes = reinterpret_cast<const unsigned char*>(&packed);
  EXPECT_EQ(bytes[0], 255);
  // 0.5 * 255 is 127.5, so this pins rounding up rather than truncation.
  EXPECT_EQ(bytes[1], 128);
  EXPECT_EQ(bytes[2], 0);
  EXPECT_EQ(bytes[3], 255);
  EXPECT_EQ(packColour({-1, -1, -1, -1}), 0u);
}

}  // namespace
}  // namespace engine
