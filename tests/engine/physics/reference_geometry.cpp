/*
 * Reduces each shape to a convex core plus a radius, brackets the distance between two cores, and
 * gives a verdict only where that bracket proves one. coreOf prepares the cores, bracketDistance
 * narrows the bracket with closestPoint and coreSupport, and referenceVerdict compares it with the
 * summed radii, trying again with shrunken cores if that settles nothing. The rest makes and moves
 * test shapes. ShapeGenerator takes all its randomness from one engine, so adding, dropping or
 * reordering a draw changes the shapes that follow for a given seed.
 */
#include "tests/engine/physics/reference_geometry.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace engine {
namespace {

// `p` is the point, the segment's first end or the box's centre, depending on `kind`. `q` matters
// only for a segment, `axes` and `half` only for a box. The axes must stay perpendicular and of
// unit length, because closestPoint clamps along each one separately.
struct Core {
  enum class Kind { Point, Segment, Box } kind = Kind::Point;
  glm::dvec3 p{0.0};
  glm::dvec3 q{0.0};
  glm::dvec3 axes[3] = {glm::dvec3(1, 0, 0), glm::dvec3(0, 1, 0), glm::dvec3(0, 0, 1)};
  glm::dvec3 half{0.0};
  double radius = 0.0;
};

Core coreOf(const Shape& shape) {
  Core core;
  if (const auto* sphere = std::get_if<Sphere>(&shape)) {
    core.p = sphere->center;
    core.radius = sphere->radius;
  } else if (const auto* capsule = std::get_if<Capsule>(&shape)) {
    core.kind = Core::Kind::Segment;
    core.p = capsule->a;
    core.q = capsule->b;
    core.radius = capsule->radius;
  } else {
    const Box& box = std::get<Box>(shape);
    core.kind = Core::Kind::Box;
    core.p = box.center;
    core.half = box.halfExtents;
    // Normalised again in double: a float rotation has unit length only to float precision, and
    // that error would otherwise reach the axes.
    const glm::dquat turn = glm::normalize(glm::dquat(box.rotation));
    for (int i = 0; i < 3; ++i) {
      glm::dvec3 unit(0.0);
      unit[i] = 1.0;
      core.axes[i] = turn * unit;
    }
  }
  return core;
}

glm::dvec3 closestPoint(const Core& core, const glm::dvec3& x) {
  switch (core.kind) {
    case Core::Kind::Point:
      return core.p;
    case Core::Kind::Segment: {
      const glm::dvec3 d = core.q - core.p;
      const double lengthSq = glm::dot(d, d);
      // A capsule whose ends coincide would divide zero by zero below; next() makes such capsules
      // on purpose.
      if (lengthSq == 0.0) return core.p;
      // With p = (0,0,0), q = (2,0,0) and x = (3,1,0) the fraction is 6 / 4 = 1.5, which clamps to
      // 1 and gives the end q.
      return core.p + std::clamp(glm::dot(x - core.p, d) / lengthSq, 0.0, 1.0) * d;
    }
    case Core::Kind::Box: {
      glm::dvec3 result = core.p;
      for (int i = 0; i < 3; ++i) {
        const double along = glm::dot(x - core.p, core.axes[i]);
        // With a half extent of 1, an offset of 2.5 along the axis adds only 1, which lands on the
        // face. A point inside the box is clamped on no axis and comes back as itself.
        result += std::clamp(along, -core.half[i], core.half[i]) * core.axes[i];
      }
      return result;
    }
  }
  return core.p;
}

// The largest dot(n, p) over the core, without its radius. `n` need not be a unit vector; the
// result scales with its length.
double coreSupport(const Core& core, const glm::dvec3& n) {
  switch (core.kind) {
    case Core::Kind::Point:
      return glm::dot(core.p, n);
    case Core::Kind::Segment:
      return std::max(glm::dot(core.p, n), glm::dot(core.q, n));
    case Core::Kind::Box: {
      double reach = glm::dot(core.p, n);
      // The absolute value picks, for each axis, the face that lies further along `n`, so the sum
      // reaches the furthest corner without visiting all eight.
      for (int i = 0; i < 3; ++i) reach += core.half[i] * std::abs(glm::dot(core.axes[i], n));
      return reach;
    }
  }
  return 0.0;
}

}  // namespace

double support(const Shape& shape, const glm::dvec3& direction) {
  const Core core = coreOf(shape);
  // The direction may have any length, so the radius is scaled by it to match the core's term.
  return coreSupport(core, direction) + core.radius * glm::length(direction);
}

namespace {

struct Bracket {
  double upper = INFINITY;   ///< Distance between two found points of the cores.
  double lower = -INFINITY;  ///< A support-plane gap no larger than the cores' distance.
};

// Projects back and forth between the cores. Each gap joins two real points, so it is an upper
// bound, and its direction gives a plane test for the lower one. The bounds may still differ when
// the loop ends, which is why callers must use the one that proves their claim.
Bracket bracketDistance(const Core& a, const Core& b) {
  Bracket bracket;
  glm::dvec3 x = closestPoint(a, b.p);
  for (int iteration = 0; iteration < 20000; ++iteration) {
    const glm::dvec3 y = closestPoint(b, x);
    const double gap = glm::length(y - x);
    // A zero gap means the cores share a point. There is no direction to normalise then, and
    // `lower` keeps its earlier value, possibly -INFINITY.
    if (gap > 0.0) {
      const glm::dvec3 n = (y - x) / gap;
      // The least reach of b along n minus the greatest reach of a. For points at x = 0 and x = 3
      // that is 3 - 0 = 3. Any unit n gives a valid lower bound, so the largest one seen is kept.
      bracket.lower = std::max(bracket.lower, -coreSupport(b, -n) - coreSupport(a, n));
    }
    // Stops once a round gains no more than 1e-14. The negated comparison also ends the loop on a
    // NaN gap, which would fail any plain test.
    if (!(gap < bracket.upper - 1e-14)) {
      bracket.upper = std::min(bracket.upper, gap);
      break;
    }
    bracket.upper = gap;
    x = closestPoint(a, y);
  }
  return bracket;
}

/// The points whose ball of radius `by` lies in the shape, if that set is a core plus radius.
bool shrink(Core& core, double by) {
  // The radius is used up first. Only a box without a radius can give up half extents instead; a
  // point or segment thinner than `by` has nothing left. On false a box may already be shrunk
  // along some axes, so the caller must drop the core.
  if (core.radius >= by) {
    core.radius -= by;
    return true;
  }
  if (core.kind != Core::Kind::Box || core.radius > 0.0) return false;
  for (int i = 0; i < 3; ++i) {
    if (core.half[i] < by) return false;
    core.half[i] -= by;
  }
  return true;
}

}  // namespace

ReferenceVerdict referenceVerdict(const Shape& a, const Shape& b, double tolerance) {
  Core ca = coreOf(a);
  Core cb = coreOf(b);
  const Bracket whole = bracketDistance(ca, cb);
  const double reach = ca.radius + cb.radius;
  // Spheres of radius 1 with centres 2.5 apart have a reach of 2 and a lower bound of 2.5, so the
  // gap of 0.5 proves separation. At 1.5 apart the next line finds -0.5 and proves overlap.
  if (whole.lower - reach >= tolerance) return ReferenceVerdict::Separated;
  if (whole.upper - reach <= -tolerance) return ReferenceVerdict::Overlapping;
  // Two boxes have a reach of 0 and their upper bound is never negative, so the test above cannot
  // prove their overlap however deep it is. Shrinking both settles it.
  if (shrink(ca, tolerance) && shrink(cb, tolerance)) {
    const Bracket inner = bracketDistance(ca, cb);
    // The radii are summed afresh because shrink may have reduced them.
    if (inner.upper - (ca.radius + cb.radius) <= tolerance) return ReferenceVerdict::Overlapping;
  }
  return ReferenceVerdict::Undecided;
}

namespace {

/// The shortest turn carrying +x onto the unit vector `to`.
glm::quat rotationFromX(const glm::vec3& to) {
  const glm::vec3 from{1, 0, 0};
  const float cosine = glm::dot(from, to);
  // Close to -x both 1 + cosine and the cross product vanish, leaving nothing to normalise. A half
  // turn about y carries +x to -x instead.
  if (cosine < -0.9999f) return glm::quat(0, 0, 1, 0);
  const glm::vec3 axis = glm::cross(from, to);
  // 1 + cosine and the cross product are the half-angle quaternion times a common factor, which
  // normalising removes. For `to` = (0,1,0) this is (1, 0, 0, 1) before scaling, a quarter turn
  // about z.
  return glm::normalize(glm::quat(1 + cosine, axis.x, axis.y, axis.z));
}

}  // namespace

Shape translated(const Shape& shape, const glm::vec3& offset) {
  Shape moved = shape;
  if (auto* sphere = std::get_if<Sphere>(&moved)) sphere->center += offset;
  if (auto* box = std::get_if<Box>(&moved)) box->center += offset;
  if (auto* capsule = std::get_if<Capsule>(&moved)) {
    capsule->a += offset;
    capsule->b += offset;
  }
  return moved;
}

glm::vec3 centreOf(const Shape& shape) {
  if (const auto* sphere = std::get_if<Sphere>(&shape)) return sphere->center;
  if (const auto* box = std::get_if<Box>(&shape)) return box->center;
  const Capsule& capsule = std::get<Capsule>(shape);
  return 0.5f * (capsule.a + capsule.b);
}

float ShapeGenerator::uniform(float lo, float hi) {
  return std::uniform_real_distribution<float>(lo, hi)(random_);
}

bool ShapeGenerator::chance(float probability) { return uniform(0.0f, 1.0f) < probability; }

// The draw comes before the solidOnly_ test, so it is used up in both modes.
bool ShapeGenerator::flat() { return chance(0.05f) && !solidOnly_; }

glm::vec3 ShapeGenerator::point() {
  return {uniform(-1.8f, 1.8f), uniform(-1.8f, 1.8f), uniform(-1.8f, 1.8f)};
}

glm::vec3 ShapeGenerator::direction() {
  std::normal_distribution<float> normal;
  // Independent normal components favour no direction, unlike a point drawn from a cube, which
  // would favour the corners.
  glm::vec3 v{normal(random_), normal(random_), normal(random_)};
  return glm::length(v) > 1e-3f ? glm::normalize(v) : glm::vec3(1, 0, 0);
}

glm::quat ShapeGenerator::rotation() {
  // Unturned boxes are mixed in so that some pairs have parallel faces.
  if (chance(0.15f)) return glm::quat(1, 0, 0, 0);
  std::normal_distribution<float> normal;
  const glm::quat q{normal(random_), normal(random_), normal(random_), normal(random_)};
  return glm::length(q) > 1e-3f ? glm::normalize(q) : glm::quat(1, 0, 0, 0);
}

Shape ShapeGenerator::next() {
  switch (std::uniform_int_distribution<int>(0, 2)(random_)) {
    case 0:
      return Sphere{.center = point(), .radius = flat() ? 0.0f : uniform(0.05f, 1.5f)};
    case 1: {
      glm::vec3 half{uniform(0.05f, 1.5f), uniform(0.05f, 1.5f), uniform(0.05f, 1.5f)};
      if (flat()) half[std::uniform_int_distribution<int>(0, 2)(random_)] = 0.0f;
      return Box{.center = point(), .halfExtents = half, .rotation = rotation()};
    }
    default: {
      const glm::vec3 centre = point();
      // A zero half vector puts both ends in one place. solidOnly_ does not exclude this, since
      // the radius still gives the capsule an inside.
      const glm::vec3 half = chance(0.1f) ? glm::vec3(0.0f) : direction() * uniform(0.05f, 1.5f);
      return Capsule{.a = centre - half, .b = centre + half, .radius = flat() ? 0.0f : uniform(0.05f, 1.0f)};
    }
  }
}

Shape ShapeGenerator::nextLike(const Shape& other) {
  Shape shape = next();
  // Half of the shapes stay unrelated to `other`; a sphere has no orientation and passes through
  // unchanged either way.
  if (chance(0.5f)) return shape;
  if (auto* box = std::get_if<Box>(&shape)) {
    if (const auto* otherBox = std::get_if<Box>(&other)) box->rotation = otherBox->rotation;
    if (const auto* capsule = std::get_if<Capsule>(&other)) {
      // Line the box's x axis up with the capsule.
      const glm::vec3 axis = capsule->b - capsule->a;
      if (glm::length(axis) > 1e-3f) box->rotation = rotationFromX(glm::normalize(axis));
    }
  } else if (auto* capsule = std::get_if<Capsule>(&shape)) {
    // Length and centre are kept, so only the capsule's direction changes below.
    const float halfLength = 0.5f * glm::length(capsule->b - capsule->a);
    const glm::vec3 centre = 0.5f * (capsule->a + capsule->b);
    // Stays zero when `other` is a sphere, and nearly so for a capsule without length; the length
    // check below then leaves the random direction alone.
    glm::vec3 axis{0.0f};
    if (const auto* otherCapsule = std::get_if<Capsule>(&other)) {
      axis = otherCapsule->b - otherCapsule->a;
    } else if (const auto* otherBox = std::get_if<Box>(&other)) {
      glm::vec3 local{0.0f};
      // Picks one of the box's own axes, so the capsule runs parallel to a set of its edges.
      local[std::uniform_int_distribution<int>(0, 2)(random_)] = 1.0f;
      axis = otherBox->rotation * local;
    }
    if (glm::length(axis) > 1e-3f) {
      const glm::vec3 half = glm::normalize(axis) * halfLength;
      capsule->a = centre - half;
      capsule->b = centre + half;
    }
  }
  return shape;
}

}  // namespace engine
