/*
 * Checks the packer that places rectangles in an atlas. It verifies the properties any good
 * packing has, such as bounds, gaps, a tight size and repeatable results, and fixes an exact size
 * only where the best one is known. Input that cannot be packed must throw.
 */
#include "tools/font_baker/shelf_packing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace tools {
namespace {

struct Rect {
  int x0, y0, x1, y1;  ///< half-open
};

// Touching edges do not count: the spans 0 to 4 and 4 to 8 fail the test 4 < 4.
bool overlap(const Rect& a, const Rect& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

TEST(ShelfPackingTest, RectanglesLieApartInsideTheSmallestAtlasFound) {
  const struct {
    const char* name;
    std::vector<PackSize> sizes;
    int gapPx;
  } cases[] = {
      {"one", {{7, 3}}, 1},
      {"equal squares", std::vector<PackSize>(9, {4, 4}), 1},
      {"mixed, no gap", {{5, 9}, {3, 3}, {8, 2}, {1, 1}, {6, 6}, {2, 7}}, 0},
      {"mixed, wide gap", {{5, 9}, {3, 3}, {8, 2}, {1, 1}, {6, 6}, {2, 7}}, 3},
      {"one wide, many small", {{30, 2}, {2, 2}, {2, 2}, {2, 2}, {2, 2}, {2, 2}, {2, 2}}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PackedAtlas packed = packShelves(c.sizes, c.gapPx, 64);
    ASSERT_EQ(packed.places.size(), c.sizes.size());
    std::vector<Rect> rects;
    int right = 0, bottom = 0;
    long long area = 0;
    for (std::size_t i = 0; i < c.sizes.size(); ++i) {
      // Place i belongs to size i, so the packer must answer in input order, whatever order it
      // works in.
      const PackPlace p = packed.places[i];
      const PackSize s = c.sizes[i];
      EXPECT_GE(p.x, 0);
      EXPECT_GE(p.y, 0);
      EXPECT_LE(p.x + s.width, packed.width);
      EXPECT_LE(p.y + s.height, packed.height);
      right = std::max(right, p.x + s.width);
      bottom = std::max(bottom, p.y + s.height);
      area += static_cast<long long>(s.width) * s.height;
      // Grown by the gap, no two rectangles may touch.
      const Rect grown{p.x, p.y, p.x + s.width + c.gapPx, p.y + s.height + c.gapPx};
      for (const Rect& other : rects) EXPECT_FALSE(overlap(grown, other)) << "rectangle " << i;
      rects.push_back(grown);
    }
    // Measured without the gap, so none may trail behind the last rectangle.
    EXPECT_EQ(packed.width, right) << "no empty column at the right";
    EXPECT_EQ(packed.height, bottom) << "no empty row at the bottom";
    EXPECT_GE(static_cast<long long>(packed.width) * packed.height, area);

    // The same input must give the same places, or repeated bakes would differ.
    const PackedAtlas again = packShelves(c.sizes, c.gapPx, 64);
    EXPECT_EQ(again.width, packed.width);
    EXPECT_EQ(again.height, packed.height);
    for (std::size_t i = 0; i < c.sizes.size(); ++i) {
      EXPECT_EQ(again.places[i].x, packed.places[i].x);
      EXPECT_EQ(again.places[i].y, packed.places[i].y);
    }
  }
}

TEST(ShelfPackingTest, EqualSquaresWithoutAGapFillASquareWhole) {
  const std::vector<PackSize> squares(16, {5, 5});
  // The area is 16 × 25 = 400, exactly 20 × 20.
  const PackedAtlas packed = packShelves(squares, 0, 64);
  EXPECT_EQ(packed.width, 20);
  EXPECT_EQ(packed.height, 20) << "of the atlases of least area (5x80, 10x40, 20x20, 40x10), the squarest";
}

TEST(ShelfPackingTest, WhatCannotBePackedIsRefused) {
  EXPECT_THROW(packShelves(std::vector<PackSize>{{65, 1}}, 1, 64), std::runtime_error) << "wider than the largest";
  // 100 squares of 8 by 8 need 6400 texels even without gaps, and 64 × 64 offers 4096.
  EXPECT_THROW(packShelves(std::vector<PackSize>(100, {8, 8}), 1, 64), std::runtime_error) << "more than fits";
  EXPECT_THROW(packShelves(std::vector<PackSize>{{4, 4}, {0, 3}}, 1, 64), std::runtime_error) << "an empty rectangle";
}

}  // namespace
}  // namespace tools
