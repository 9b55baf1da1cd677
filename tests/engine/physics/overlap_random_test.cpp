// Random shape pairs (fixed seed) against the slow reference in reference_geometry.h.

#include <gtest/gtest.h>

#include "engine/physics/overlap.h"
#include "tests/engine/physics/reference_geometry.h"

namespace engine {
namespace {

const char* nameOf(const Shape& shape) {
  static constexpr const char* kNames[] = {"sphere", "box", "capsule"};
  return kNames[shape.index()];
}

TEST(OverlapRandom, AgreesWithReferenceInBothOrders) {
  constexpr int kPairs = 30000;
  constexpr double kTolerance = 1e-4;
  ShapeGenerator generator(20240611u);
  int overlapping[3][3] = {};
  int separated[3][3] = {};
  for (int i = 0; i < kPairs; ++i) {
    const Shape a = generator.next();
    const Shape b = generator.nextLike(a);
    const bool forward = overlaps(a, b);
    ASSERT_EQ(forward, overlaps(b, a)) << "asymmetric: " << nameOf(a) << " / " << nameOf(b) << " #" << i;
    const ReferenceVerdict verdict = referenceVerdict(a, b, kTolerance);
    if (verdict == ReferenceVerdict::Undecided) continue;
    const bool expected = verdict == ReferenceVerdict::Overlapping;
    ASSERT_EQ(forward, expected) << nameOf(a) << " / " << nameOf(b) << " #" << i;
    ++(expected ? overlapping : separated)[a.index()][b.index()];
  }
  // Every kind of pair must have been decided both ways often enough to mean something.
  for (int x = 0; x < 3; ++x) {
    for (int y = 0; y < 3; ++y) {
      EXPECT_GE(overlapping[x][y], 200) << x << "," << y;
      EXPECT_GE(separated[x][y], 200) << x << "," << y;
    }
  }
}

TEST(OverlapRandom, ContactBoundaryMatchesReference) {
  // Slide the second shape out from the first's centre along a random direction, find where the
  // overlap test flips by bisection, and check that just inside it the shapes truly overlap and
  // just outside they truly do not. The reference only certifies what is true, so a verdict
  // against the flip point means the test's boundary is off by more than kStep.
  constexpr int kPairs = 6000;
  constexpr double kStep = 1e-4;
  constexpr double kTolerance = 1e-5;
  ShapeGenerator generator(99u, true);
  int checkedInside = 0;
  int checkedOutside = 0;
  for (int i = 0; i < kPairs; ++i) {
    const Shape a = generator.next();
    const Shape start = generator.nextLike(a);
    const Shape b = translated(start, centreOf(a) - centreOf(start));
    const glm::vec3 direction = generator.direction();
    const auto at = [&](double t) { return translated(b, direction * static_cast<float>(t)); };
    ASSERT_TRUE(overlaps(a, at(0.0))) << i;
    double inside = 0.0;
    double outside = 20.0;
    ASSERT_FALSE(overlaps(a, at(outside))) << i;
    for (int step = 0; step < 60; ++step) {
      const double middle = 0.5 * (inside + outside);
      (overlaps(a, at(middle)) ? inside : outside) = middle;
    }
    // Thin shapes may meet only briefly; then no point lies safely inside the flip to check.
    if (inside < 2 * kStep) continue;
    const ReferenceVerdict justInside = referenceVerdict(a, at(inside - kStep), kTolerance);
    const ReferenceVerdict justOutside = referenceVerdict(a, at(outside + kStep), kTolerance);
    ASSERT_NE(justInside, ReferenceVerdict::Separated) << nameOf(a) << " / " << nameOf(b) << " #" << i;
    ASSERT_NE(justOutside, ReferenceVerdict::Overlapping) << nameOf(a) << " / " << nameOf(b) << " #" << i;
    checkedInside += justInside == ReferenceVerdict::Overlapping ? 1 : 0;
    checkedOutside += justOutside == ReferenceVerdict::Separated ? 1 : 0;
  }
  EXPECT_GE(checkedInside, kPairs / 2);
  EXPECT_GE(checkedOutside, kPairs / 2);
}

}  // namespace
}  // namespace engine
