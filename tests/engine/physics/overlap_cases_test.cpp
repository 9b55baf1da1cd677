// Hand-built overlap cases per shape pair. Each case is checked in both argument orders, so
// every table also checks symmetry.

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/physics/aabb.h"
#include "engine/physics/overlap.h"

namespace engine {
namespace {

struct OverlapCase {
  std::string name;
  Shape a;
  Shape b;
  bool expected;
};

glm::quat turn(float degrees, glm::vec3 axis) {
  return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

void expectCases(const std::vector<OverlapCase>& cases) {
  for (const OverlapCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(overlaps(c.a, c.b), c.expected);
    EXPECT_EQ(overlaps(c.b, c.a), c.expected);
  }
}

TEST(OverlapSphereSphere, Cases) {
  const Sphere unit{.center = {0, 0, 0}, .radius = 1};
  expectCases({
      {"apart", unit, Sphere{.center = {3, 0, 0}, .radius = 1}, false},
      {"overlapping", unit, Sphere{.center = {1.5f, 0, 0}, .radius = 1}, true},
      {"touching", unit, Sphere{.center = {0, 3, 0}, .radius = 2}, true},
      {"apart by 1e-3", unit, Sphere{.center = {0, 0, 3.001f}, .radius = 2}, false},
      {"concentric", unit, Sphere{.center = {0, 0, 0}, .radius = 0.25f}, true},
      {"coincident points", Sphere{.center = {4, 5, 6}}, Sphere{.center = {4, 5, 6}}, true},
  });
}

TEST(OverlapSphereBox, Cases) {
  const Box box{.center = {0, 0, 0}, .halfExtents = {1, 2, 3}};
  const Box cube{.center = {0, 0, 0}, .halfExtents = {1, 1, 1}};
  // Long along its own x, turned 45 degrees about z: its long axis runs along (1, 1, 0).
  const Box diagonal{.center = {0, 0, 0}, .halfExtents = {2, 0.1f, 0.1f}, .rotation = turn(45, {0, 0, 1})};
  // Long along its own x, turned 90 degrees about z: its long axis runs along y.
  const Box upright{.center = {0, 0, 0}, .halfExtents = {2, 0.5f, 0.5f}, .rotation = turn(90, {0, 0, 1})};
  expectCases({
      {"apart off a face", Sphere{.center = {2.5f, 0, 0}, .radius = 1}, box, false},
      {"touching a face", Sphere{.center = {2.5f, 0, 0}, .radius = 1.5f}, box, true},
      {"apart from a face by 1e-3", Sphere{.center = {2.5f, 0, 0}, .radius = 1.499f}, box, false},
      {"centre inside", Sphere{.center = {0.5f, -1.5f, 2}, .radius = 0.1f}, box, true},
      {"touching the far face", Sphere{.center = {0, 0, -4}, .radius = 1}, box, true},
      {"near a corner, reaching it", Sphere{.center = {2, 2, 2}, .radius = 1.74f}, cube, true},
      // Within radius of every face plane, yet sqrt(3) ~ 1.732 from the corner.
      {"near a corner, short of it", Sphere{.center = {2, 2, 2}, .radius = 1.72f}, cube, false},
      {"along a rotated long axis", Sphere{.center = {1.2f, 1.2f, 0}, .radius = 0.1f}, diagonal, true},
      {"across a rotated long axis", Sphere{.center = {1.2f, -1.2f, 0}, .radius = 0.1f}, diagonal, false},
      {"beyond a turned box's tip", Sphere{.center = {0, 2.4f, 0}, .radius = 0.5f}, upright, true},
      {"beside a turned box's side", Sphere{.center = {2.4f, 0, 0}, .radius = 0.5f}, upright, false},
  });
}

TEST(OverlapSphereCapsule, Cases) {
  const Capsule capsule{.a = {0, 0, 0}, .b = {0, 4, 0}, .radius = 1};
  const Capsule point{.a = {1, 1, 1}, .b = {1, 1, 1}, .radius = 0.5f};
  expectCases({
      {"apart from the side", Sphere{.center = {2.5f, 2, 0}, .radius = 1}, capsule, false},
      {"touching the side", Sphere{.center = {2, 2, 0}, .radius = 1}, capsule, true},
      {"apart from the side by 1e-3", Sphere{.center = {2.001f, 2, 0}, .radius = 1}, capsule, false},
      {"touching an end cap", Sphere{.center = {0, 6, 0}, .radius = 1}, capsule, true},
      {"apart from an end cap", Sphere{.center = {0, 6.01f, 0}, .radius = 1}, capsule, false},
      // Within reach of the infinite line, but ~2.12 from the end point.
      {"diagonal past an end cap", Sphere{.center = {1.5f, 5.5f, 0}, .radius = 1}, capsule, false},
      {"inside", Sphere{.center = {0.2f, 1, 0}, .radius = 0.1f}, capsule, true},
      {"degenerate capsule touching", Sphere{.center = {1, 1, 2.5f}, .radius = 1}, point, true},
      {"degenerate capsule apart", Sphere{.center = {1, 1, 2.51f}, .radius = 1}, point, false},
  });
}

TEST(OverlapCapsuleCapsule, Cases) {
  const Capsule upright{.a = {0, 0, 0}, .b = {0, 4, 0}, .radius = 0.5f};
  const Capsule alongX{.a = {-5, 0, 0}, .b = {5, 0, 0}, .radius = 0.15f};
  expectCases({
      {"parallel apart", upright, Capsule{.a = {1.5f, 0, 0}, .b = {1.5f, 4, 0}, .radius = 0.5f}, false},
      {"parallel touching", upright, Capsule{.a = {1, 1, 0}, .b = {1, 5, 0}, .radius = 0.5f}, true},
      {"parallel apart by 1e-3", upright, Capsule{.a = {1.001f, 1, 0}, .b = {1.001f, 5, 0}, .radius = 0.5f}, false},
      {"parallel reversed touching", upright, Capsule{.a = {0, 3, 1}, .b = {0, -2, 1}, .radius = 0.5f}, true},
      {"collinear end to end touching", upright, Capsule{.a = {0, 5, 0}, .b = {0, 9, 0}, .radius = 0.5f}, true},
      {"collinear end to end apart", upright, Capsule{.a = {0, 5.01f, 0}, .b = {0, 9, 0}, .radius = 0.5f}, false},
      // The lines are 0.5 apart, but the segments do not overlap along them: ends ~1.118 apart.
      {"parallel staggered apart", upright, Capsule{.a = {0.5f, 5, 0}, .b = {0.5f, 9, 0}, .radius = 0.5f}, false},
      {"crossing touching", Capsule{.a = {-2, 0, 0}, .b = {2, 0, 0}, .radius = 0.5f},
       Capsule{.a = {0, -2, 1}, .b = {0, 2, 1}, .radius = 0.5f}, true},
      {"crossing apart by 1e-3", Capsule{.a = {-2, 0, 0}, .b = {2, 0, 0}, .radius = 0.5f},
       Capsule{.a = {0, -2, 1.001f}, .b = {0, 2, 1.001f}, .radius = 0.5f}, false},
      {"crossing overlapping", Capsule{.a = {-2, 0, 0}, .b = {2, 0, 0}, .radius = 0.5f},
       Capsule{.a = {0, -2, 0.5f}, .b = {0, 2, 0.5f}, .radius = 0.5f}, true},
      // The lines pass 0.2 apart at x = 3, beyond the first segment's end.
      {"skew, closest beyond an end", Capsule{.a = {0, 0, 0}, .b = {1, 0, 0}, .radius = 0.9f},
       Capsule{.a = {3, -1, 0.2f}, .b = {3, 1, 0.2f}, .radius = 0.9f}, false},
      // Ends are ~0.58 apart; only the interior point in the middle comes within 0.3.
      {"nearly parallel, closest in the middle", alongX,
       Capsule{.a = {-5, -0.5f, 0.3f}, .b = {5, 0.5f, 0.3f}, .radius = 0.16f}, true},
      {"nearly parallel, short in the middle", alongX,
       Capsule{.a = {-5, -0.5f, 0.3f}, .b = {5, 0.5f, 0.3f}, .radius = 0.14f}, false},
      {"both degenerate touching", Capsule{.a = {0, 0, 0}, .b = {0, 0, 0}, .radius = 1},
       Capsule{.a = {2, 0, 0}, .b = {2, 0, 0}, .radius = 1}, true},
      {"both degenerate apart", Capsule{.a = {0, 0, 0}, .b = {0, 0, 0}, .radius = 1},
       Capsule{.a = {2.001f, 0, 0}, .b = {2.001f, 0, 0}, .radius = 1}, false},
      {"degenerate against side touching", Capsule{.a = {0, 0, 0}, .b = {0, 0, 0}, .radius = 1},
       Capsule{.a = {-1, 2, 0}, .b = {1, 2, 0}, .radius = 1}, true},
      {"degenerate against side apart", Capsule{.a = {0, 0, 0}, .b = {0, 0, 0}, .radius = 1},
       Capsule{.a = {-1, 2.01f, 0}, .b = {1, 2.01f, 0}, .radius = 1}, false},
  });
}

TEST(OverlapCapsuleCapsule, DegenerateBehavesAsSphere) {
  const Capsule point{.a = {1, 2, 3}, .b = {1, 2, 3}, .radius = 0.75f};
  const Sphere sphere{.center = {1, 2, 3}, .radius = 0.75f};
  const std::vector<Shape> others = {
      Sphere{.center = {2.5f, 2, 3}, .radius = 0.75f},
      Sphere{.center = {2.51f, 2, 3}, .radius = 0.75f},
      Capsule{.a = {-3, 3.5f, 3}, .b = {3, 3.5f, 3}, .radius = 0.75f},
      Capsule{.a = {-3, 3.6f, 3}, .b = {3, 3.6f, 3}, .radius = 0.75f},
      Box{.center = {1, 2, 5}, .halfExtents = {1, 1, 1.25f}},
      Box{.center = {1, 2, 5.01f}, .halfExtents = {1, 1, 1.25f}},
  };
  for (std::size_t i = 0; i < others.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(overlaps(point, others[i]), overlaps(sphere, others[i]));
  }
  EXPECT_TRUE(overlaps(point, others[0]));
  EXPECT_FALSE(overlaps(point, others[1]));
}

/// Two unit cubes whose ridge edges cross at right angles with `gap` between them along the
/// edge-edge axis, the whole arrangement tilted so that this axis is oblique to the world.
std::pair<Box, Box> crossedRidges(float gap) {
  const glm::quat tilt = turn(30, {1, 2, 0.5f});
  const float ridge = std::sqrt(2.0f);
  // A's ridge runs along x at height sqrt(2); B's runs along z at B's centre height - sqrt(2).
  const Box a{.center = {0, 0, 0}, .halfExtents = {1, 1, 1}, .rotation = tilt * turn(45, {1, 0, 0})};
  const Box b{.center = tilt * glm::vec3(0, 2 * ridge + gap, 0),
              .halfExtents = {1, 1, 1},
              .rotation = tilt * turn(45, {0, 0, 1})};
  return {a, b};
}

TEST(OverlapBoxBox, Cases) {
  const Box cube{.center = {0, 0, 0}, .halfExtents = {1, 1, 1}};
  const glm::quat oblique = turn(37, {0.3f, -1, 0.6f});
  const auto [ridgeA, ridgeB] = crossedRidges(0.05f);
  const auto [ridgeC, ridgeD] = crossedRidges(-0.05f);
  // Long boxes with the same turn: every edge of one is parallel to three edges of the other.
  const Box rod{.center = {0, 0, 0}, .halfExtents = {50, 1, 1}, .rotation = oblique};
  const auto rodAt = [&](glm::vec3 local) {
    return Box{.center = oblique * local, .halfExtents = {50, 1, 1}, .rotation = oblique};
  };
  // The same rod turned a further half turn about its long axis: the quaternion's components
  // only swap places, so the axes are exactly parallel, but rounding in the two rotation
  // matrices leaves the edge cross products slightly non-zero (this placement once slipped
  // through as separated).
  const glm::quat twinTurn{0.311594129f, 0.314461619f, 0.664949298f, 0.601552606f};
  const Box twin{.center = {0, 0, 0}, .halfExtents = {50, 1, 1}, .rotation = twinTurn};
  const Box halfTurnedTwin{.center = {-40.969368f, 54.9011192f, -4.1045289f},
                           .halfExtents = {50, 1, 1},
                           .rotation = twinTurn * glm::quat(0, 1, 0, 0)};
  expectCases({
      {"apart", cube, Box{.center = {3, 0, 0}, .halfExtents = {1, 1, 1}}, false},
      {"touching faces", cube, Box{.center = {2, 0, 0}, .halfExtents = {1, 1, 1}}, true},
      {"apart by 1e-3", cube, Box{.center = {0, 2.001f, 0}, .halfExtents = {1, 1, 1}}, false},
      {"touching edges", cube, Box{.center = {2, 2, 0}, .halfExtents = {1, 1, 1}}, true},
      {"overlapping", cube, Box{.center = {1.5f, 0.5f, -0.5f}, .halfExtents = {1, 1, 1}}, true},
      {"contained", cube, Box{.center = {0.2f, 0, 0}, .halfExtents = {0.1f, 0.1f, 0.1f}}, true},
      // Turned 45 degrees about z, the second box reaches sqrt(2) ~ 1.414 towards the first.
      {"turned corner overlapping", cube,
       Box{.center = {2.4f, 0, 0}, .halfExtents = {1, 1, 1}, .rotation = turn(45, {0, 0, 1})}, true},
      {"turned corner apart", cube,
       Box{.center = {2.43f, 0, 0}, .halfExtents = {1, 1, 1}, .rotation = turn(45, {0, 0, 1})}, false},
      {"crossed ridges apart (edge-edge axis)", ridgeA, ridgeB, false},
      {"crossed ridges overlapping", ridgeC, ridgeD, true},
      {"parallel rods overlapping", rod, rodAt({60, 1.5f, 0}), true},
      {"parallel rods apart", rod, rodAt({60, 2.01f, 0}), false},
      {"parallel rods overlapping end to end", rod, rodAt({99.9f, 0.5f, 0.5f}), true},
      {"parallel rods apart end to end", rod, rodAt({100.1f, 0.5f, 0.5f}), false},
      {"identical", rod, rod, true},
      {"half-turned twin overlapping", twin, halfTurnedTwin, true},
      {"flat boxes stacked", Box{.center = {0, 0, 0}, .halfExtents = {3, 0, 3}},
       Box{.center = {0, 0, 0}, .halfExtents = {0, 2, 0}}, true},
  });
}

TEST(OverlapBoxBox, EdgeEdgeCaseHasOverlappingBounds) {
  // The crossed-ridge case is only meaningful if the bounds cannot already reject it.
  const auto [a, b] = crossedRidges(0.05f);
  EXPECT_TRUE(overlaps(boundsOf(a), boundsOf(b)));
}

TEST(OverlapBoxCapsule, Cases) {
  const Box cube{.center = {0, 0, 0}, .halfExtents = {1, 1, 1}};
  const Box diagonal{.center = {0, 0, 0}, .halfExtents = {2, 0.25f, 0.25f}, .rotation = turn(45, {0, 0, 1})};
  const Box moved{.center = {10, -4, 2}, .halfExtents = {1, 2, 0.5f}, .rotation = turn(90, {1, 0, 0})};
  expectCases({
      {"through the box, thin", cube, Capsule{.a = {-3, 0.2f, 0.3f}, .b = {3, -0.1f, 0}, .radius = 0}, true},
      {"inside the box", cube, Capsule{.a = {-0.5f, 0, 0}, .b = {0.5f, 0, 0}, .radius = 0.1f}, true},
      {"along a face touching", cube, Capsule{.a = {-3, 1.5f, 0}, .b = {3, 1.5f, 0}, .radius = 0.5f}, true},
      {"along a face apart by 1e-3", cube, Capsule{.a = {-3, 1.5f, 0}, .b = {3, 1.5f, 0}, .radius = 0.499f}, false},
      {"end cap reaching a corner", cube, Capsule{.a = {2, 2, 2}, .b = {5, 5, 5}, .radius = 1.74f}, true},
      // Within radius of every face plane, yet sqrt(3) ~ 1.732 from the corner.
      {"end cap short of a corner", cube, Capsule{.a = {2, 2, 2}, .b = {5, 5, 5}, .radius = 1.72f}, false},
      // The end point is 0.6 * sqrt(2) ~ 0.849 from the edge at x = y = 1.
      {"end cap reaching an edge", cube, Capsule{.a = {1.6f, 1.6f, 0}, .b = {1.6f, 5, 0}, .radius = 0.85f}, true},
      {"end cap short of an edge", cube, Capsule{.a = {1.6f, 1.6f, 0}, .b = {1.6f, 5, 0}, .radius = 0.8f}, false},
      {"end cap over a face", cube, Capsule{.a = {0, 0, 1.5f}, .b = {0, 0, 4}, .radius = 0.5f}, true},
      {"end cap over a face apart", cube, Capsule{.a = {0, 0, 1.51f}, .b = {0, 0, 4}, .radius = 0.5f}, false},
      // The segment on x + y = 2.2 passes 0.2 / sqrt(2) ~ 0.141 from the edge at x = y = 1.
      {"segment middle past an edge, reaching", cube,
       Capsule{.a = {2.2f, 0, 0.5f}, .b = {0, 2.2f, -0.5f}, .radius = 0.15f}, true},
      {"segment middle past an edge, short", cube,
       Capsule{.a = {2.2f, 0, 0.5f}, .b = {0, 2.2f, -0.5f}, .radius = 0.13f}, false},
      {"segment crossing an edge", cube, Capsule{.a = {2, 0, 0}, .b = {0, 2, 0}, .radius = 0}, true},
      {"through a rotated box", diagonal, Capsule{.a = {1.2f, 1.2f, -3}, .b = {1.2f, 1.2f, 3}, .radius = 0.05f}, true},
      {"beside a rotated box", diagonal, Capsule{.a = {1.2f, -1.2f, -3}, .b = {1.2f, -1.2f, 3}, .radius = 0.05f}, false},
      // Turned about x, the box spans x 9..11, y -4.5..-3.5, z 0..4 in the world; unturned it
      // would span y -6..-2, z 1.5..2.5.
      {"moved and turned, reaching", moved, Capsule{.a = {10, -3, 5}, .b = {10, -5, 5}, .radius = 1.01f}, true},
      {"moved and turned, apart", moved, Capsule{.a = {10, -3, 5.1f}, .b = {10, -5, 5.1f}, .radius = 1.01f}, false},
      {"moved and turned, end cap over the top", moved, Capsule{.a = {10, -4, 4.3f}, .b = {10, -4, 6}, .radius = 0.4f}, true},
      {"moved and turned, beside the side", moved, Capsule{.a = {8, -5.8f, 2}, .b = {12, -5.8f, 2}, .radius = 0.5f}, false},
      {"degenerate capsule near a corner", cube, Capsule{.a = {2, 2, 2}, .b = {2, 2, 2}, .radius = 1.74f}, true},
      {"degenerate capsule short of a corner", cube, Capsule{.a = {2, 2, 2}, .b = {2, 2, 2}, .radius = 1.72f}, false},
  });
}

}  // namespace
}  // namespace engine
