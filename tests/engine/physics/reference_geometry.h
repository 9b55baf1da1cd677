#pragma once
// A slow, independent reference for the overlap tests. Each shape is a convex core (point,
// segment or box) grown by a radius. Alternating projections between two cores give an upper
// bound on their distance that shrinks towards it, and the support planes they expose give a
// lower bound. Separation is certified by the lower bound; overlap by more than a tolerance is
// certified by finding the two shapes, each shrunk by the tolerance, within the tolerance of
// each other (then a ball of that radius lies in both).

#include <random>

#include <glm/glm.hpp>

#include "engine/physics/shapes.h"

namespace engine {

enum class ReferenceVerdict { Overlapping, Separated, Undecided };

/// Whether the shapes are more than `tolerance` apart, or reach more than `tolerance` into each
/// other; Undecided for anything closer to touching.
ReferenceVerdict referenceVerdict(const Shape& a, const Shape& b, double tolerance);

/// The largest value of dot(direction, p) over all points p of the shape.
double support(const Shape& shape, const glm::dvec3& direction);

/// The shape moved by `offset`.
Shape translated(const Shape& shape, const glm::vec3& offset);

/// The shape's centre of symmetry (a point inside it).
glm::vec3 centreOf(const Shape& shape);

/// Random shapes in a few-unit cube around the origin, with the awkward cases (zero sizes,
/// shared rotations, parallel capsules) mixed in at a useful rate.
class ShapeGenerator {
 public:
  /// `solidOnly` leaves out the flat and zero-radius shapes, which have no inside.
  explicit ShapeGenerator(unsigned seed, bool solidOnly = false) : random_(seed), solidOnly_(solidOnly) {}

  Shape next();
  /// A shape tending to share orientation with `other` (parallel edges and axes).
  Shape nextLike(const Shape& other);
  /// A random unit vector.
  glm::vec3 direction();

 private:
  float uniform(float lo, float hi);
  bool chance(float probability);
  bool flat();
  glm::vec3 point();
  glm::quat rotation();

  std::mt19937 random_;
  bool solidOnly_;
};

}  // namespace engine
