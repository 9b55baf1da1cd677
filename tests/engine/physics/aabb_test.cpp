/*
 * Checks the bounding boxes computed for spheres, capsules and boxes, and the overlap, merge and
 * containment tests on such boxes. Hand-worked shapes come first, then random ones are compared
 * with a separate support function.
 */
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/physics/aabb.h"
#include "tests/engine/physics/reference_geometry.h"

namespace engine {
namespace {

void expectNear(const glm::vec3& actual, const glm::vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(AabbBounds, SphereAndCapsuleAreTight) {
  const Aabb sphere = boundsOf(Sphere{.center = {1, -2, 3}, .radius = 0.5f});
  expectNear(sphere.min, {0.5f, -2.5f, 2.5f});
  expectNear(sphere.max, {1.5f, -1.5f, 3.5f});
  // On each axis the box runs from the smaller end point minus the radius to the larger plus it: x
  // from -2 - 1 = -3 to 4 + 1 = 5.
  const Aabb capsule = boundsOf(Capsule{.a = {4, 0, -1}, .b = {-2, 3, -1}, .radius = 1});
  expectNear(capsule.min, {-3, -1, -2});
  expectNear(capsule.max, {5, 4, 0});
}

TEST(AabbBounds, TurnedBoxIsExact) {
  // Turned 45 degrees about z, a box reaches (hx + hy) / sqrt(2) along x and y.
  const Box box{.center = {10, 0, 0},
                .halfExtents = {2, 1, 0.5f},
                .rotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1))};
  const Aabb bounds = boundsOf(box);
  const float reach = 3.0f / std::sqrt(2.0f);
  expectNear(bounds.min, {10 - reach, -reach, -0.5f});
  expectNear(bounds.max, {10 + reach, reach, 0.5f});
}

TEST(AabbBounds, RandomShapesTouchTheirBoundsOnEverySide) {
  ShapeGenerator generator(7u);
  for (int i = 0; i < 2000; ++i) {
    const Shape shape = generator.next();
    const Aabb bounds = boundsOf(shape);
    for (int axis = 0; axis < 3; ++axis) {
      glm::dvec3 direction(0.0);
      direction[axis] = 1.0;
      // support() gives the farthest reach along a direction, so the upper bound is the reach
      // along +axis. The lower one is the negated reach along -axis: a shape spanning -3 to 5
      // reaches 3 that way, which gives -3.
      EXPECT_NEAR(bounds.max[axis], support(shape, direction), 1e-5) << i << " axis " << axis;
      EXPECT_NEAR(bounds.min[axis], -support(shape, -direction), 1e-5) << i << " axis " << axis;
    }
  }
}

TEST(AabbOverlap, TouchingCountsAndAnyGapSeparates) {
  const Aabb unit{.min = {0, 0, 0}, .max = {1, 1, 1}};
  EXPECT_TRUE(overlaps(unit, Aabb{.min = {1, 0, 0}, .max = {2, 1, 1}}));
  EXPECT_TRUE(overlaps(unit, Aabb{.min = {0.2f, 0.2f, 0.2f}, .max = {0.3f, 0.3f, 0.3f}}));
  EXPECT_FALSE(overlaps(unit, Aabb{.min = {0, 1.01f, 0}, .max = {1, 2, 1}}));
  EXPECT_FALSE(overlaps(unit, Aabb{.min = {0, 0, -2}, .max = {1, 1, -0.01f}}));
  // The inner box lies partly in the gap between the two merged ones and shares the faces at 4, so
  // containment has to include the border.
  EXPECT_TRUE(contains(merged(unit, Aabb{.min = {3, 3, 3}, .max = {4, 4, 4}}),
                       Aabb{.min = {0.5f, 2, 3.5f}, .max = {4, 4, 4}}));
}

}  // namespace
}  // namespace engine
