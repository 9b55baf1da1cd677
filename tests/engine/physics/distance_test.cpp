/*
 * Checks the squared segment-to-segment and segment-to-box distances against known values. Each
 * table row runs twice with its arguments reordered, since neither the order of the segments nor
 * the direction along one may change the result. Square roots are taken before comparing, so the
 * tolerance applies to lengths.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/distance.h"

namespace engine {
namespace {

struct SegmentPairCase {
  const char* name;
  glm::dvec3 p0, p1, q0, q1;
  double distance;
};

TEST(SegmentSegmentDistance, KnownValues) {
  // The last row needs the true interior minimum: the segments cross at x = 0 with a gap of 0.3,
  // while their ends are sqrt(0.09 + 1e-8), about 0.3 + 1.7e-8, apart, which the 1e-9 tolerance
  // rejects.
  const std::vector<SegmentPairCase> cases = {
      {"crossing skew", {-1, 0, 0}, {1, 0, 0}, {0, -1, 2}, {0, 1, 2}, 2.0},
      {"intersecting", {-1, 0, 0}, {1, 0, 0}, {0.5, -1, 0}, {0.5, 1, 0}, 0.0},
      {"parallel overlapping", {0, 0, 0}, {4, 0, 0}, {1, 3, 0}, {6, 3, 0}, 3.0},
      {"parallel, opposite directions", {0, 0, 0}, {4, 0, 0}, {6, 0, 1}, {2, 0, 1}, 1.0},
      {"parallel, no overlap", {0, 0, 0}, {4, 0, 0}, {7, 4, 0}, {9, 4, 0}, 5.0},
      {"collinear gap", {0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {5, 0, 0}, 2.0},
      {"collinear overlap", {0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {5, 0, 0}, 0.0},
      {"end to interior", {0, 0, 0}, {0, 0, 5}, {-2, 3, 2}, {2, 3, 2}, 3.0},
      {"end to end", {0, 0, 0}, {1, 0, 0}, {4, 4, 0}, {4, 9, 0}, 5.0},
      {"point to segment", {1, 1, 1}, {1, 1, 1}, {-5, 1, 4}, {5, 1, 4}, 3.0},
      {"point to point", {1, 2, 3}, {1, 2, 3}, {4, 6, 3}, {4, 6, 3}, 5.0},
      {"nearly parallel crossing", {-5, 0, 0}, {5, 0, 0}, {-5, -1e-4, 0.3}, {5, 1e-4, 0.3}, 0.3},
  };
  for (const SegmentPairCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(std::sqrt(segmentSegmentDistanceSq(c.p0, c.p1, c.q0, c.q1)), c.distance, 1e-9);
    // The swap also reverses q, so parallel rows are tried with both direction signs.
    EXPECT_NEAR(std::sqrt(segmentSegmentDistanceSq(c.q1, c.q0, c.p0, c.p1)), c.distance, 1e-9);
  }
}

struct SegmentBoxCase {
  const char* name;
  glm::dvec3 p0, p1;
  double distance;
};

TEST(SegmentBoxDistance, KnownValuesAgainstUnitCube) {
  const glm::dvec3 half(1, 1, 1);
  const double root2 = std::sqrt(2.0);
  // In the row "middle past an edge" the segment lies on x + y = 3 and comes closest at (1.5, 1.5,
  // 0), which is 0.5 * sqrt(2) = 1 / sqrt(2) from the edge at x = y = 1.
  const std::vector<SegmentBoxCase> cases = {
      {"inside", {-0.5, 0, 0}, {0.5, 0.2, 0}, 0.0},
      {"through, ends outside", {-3, 0.5, 0.5}, {3, -0.5, 0}, 0.0},
      {"parallel to a face", {-3, 2, 0}, {3, 2, 0}, 1.0},
      {"end facing a face", {0, 0, 4}, {0, 0, 9}, 3.0},
      {"end facing a corner", {2, 2, 2}, {5, 5, 5}, std::sqrt(3.0)},
      {"middle past an edge", {3, 0, 0.5}, {0, 3, -0.5}, 1.0 / root2},
      {"skew past an edge", {3, 1, -3}, {3, 1, 3}, 2.0},
      {"touching an edge", {2, 0, 0}, {0, 2, 0}, 0.0},
      {"point outside", {1, -4, 1.5}, {1, -4, 1.5}, std::sqrt(9.25)},
  };
  for (const SegmentBoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(std::sqrt(segmentBoxDistanceSq(c.p0, c.p1, half)), c.distance, 1e-9);
    EXPECT_NEAR(std::sqrt(segmentBoxDistanceSq(c.p1, c.p0, half)), c.distance, 1e-9);
  }
}

}  // namespace
}  // namespace engine
