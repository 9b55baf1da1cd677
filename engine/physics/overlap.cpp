#include "engine/physics/overlap.h"

#include <cmath>
#include <cstring>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/distance.h"

namespace engine {

namespace {

// Inflates |R| in the box-box test so that an edge cross product that rounding leaves slightly
// non-zero cannot separate two boxes with parallel edges; relative to unit axes it adds a
// touching slack of about 1e-9 of the box size, far below float resolution.
constexpr double kParallelEpsilon = 1e-9;

/// A box's placement in double precision: its local axes as the columns of `axes`.
struct BoxFrame {
  glm::dvec3 center;
  glm::dmat3 axes;
  glm::dvec3 halfExtents;

  explicit BoxFrame(const Box& box)
      : center(box.center),
        axes(glm::mat3_cast(glm::normalize(glm::dquat(box.rotation)))),
        halfExtents(box.halfExtents) {}

  glm::dvec3 toLocal(const glm::dvec3& world) const {
    return glm::transpose(axes) * (world - center);
  }
};

double square(double v) { return v * v; }

static_assert(sizeof(Box) == 10 * sizeof(float), "Box is compared bytewise: no padding");
static_assert(sizeof(Capsule) == 7 * sizeof(float), "Capsule is compared bytewise: no padding");

/// A fixed order on two same-type shapes, so a test that is only symmetric up to rounding is
/// always evaluated the same way round and overlaps(a, b) == overlaps(b, a) exactly.
template <class T>
bool inCanonicalOrder(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) <= 0;
}

double radiusSum(float a, float b) {
  return static_cast<double>(a) + static_cast<double>(b);
}

}  // namespace

bool overlaps(const Sphere& a, const Sphere& b) {
  const glm::dvec3 d = glm::dvec3(a.center) - glm::dvec3(b.center);
  return glm::dot(d, d) <= square(radiusSum(a.radius, b.radius));
}

bool overlaps(const Sphere& sphere, const Box& box) {
  const BoxFrame frame(box);
  return pointBoxDistanceSq(frame.toLocal(sphere.center), frame.halfExtents) <=
         square(sphere.radius);
}

bool overlaps(const Sphere& sphere, const Capsule& capsule) {
  return pointSegmentDistanceSq(sphere.center, capsule.a, capsule.b) <=
         square(radiusSum(sphere.radius, capsule.radius));
}

bool overlaps(const Capsule& a, const Capsule& b) {
  if (!inCanonicalOrder(a, b)) return overlaps(b, a);
  return segmentSegmentDistanceSq(a.a, a.b, b.a, b.b) <= square(radiusSum(a.radius, b.radius));
}

bool overlaps(const Box& a, const Box& b) {
  if (!inCanonicalOrder(a, b)) return overlaps(b, a);
  const BoxFrame fa(a);
  const BoxFrame fb(b);
  const glm::dvec3& ha = fa.halfExtents;
  const glm::dvec3& hb = fb.halfExtents;
  // rot[i][j] = A_i . B_j, with both boxes' axes and the centre offset taken in A's frame.
  double rot[3][3];
  double absRot[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      rot[i][j] = glm::dot(fa.axes[i], fb.axes[j]);
      absRot[i][j] = std::abs(rot[i][j]) + kParallelEpsilon;
    }
  }
  const glm::dvec3 t = fa.toLocal(fb.center);

  for (int i = 0; i < 3; ++i) {
    const double rb = hb[0] * absRot[i][0] + hb[1] * absRot[i][1] + hb[2] * absRot[i][2];
    if (std::abs(t[i]) > ha[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const double ra = ha[0] * absRot[0][j] + ha[1] * absRot[1][j] + ha[2] * absRot[2][j];
    const double dist = std::abs(t[0] * rot[0][j] + t[1] * rot[1][j] + t[2] * rot[2][j]);
    if (dist > ra + hb[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      // Axis A_i x B_j, unnormalised: both sides of the comparison scale alike.
      const double ra = ha[i1] * absRot[i2][j] + ha[i2] * absRot[i1][j];
      const double rb = hb[j1] * absRot[i][j2] + hb[j2] * absRot[i][j1];
      const double dist = std::abs(t[i2] * rot[i1][j] - t[i1] * rot[i2][j]);
      if (dist > ra + rb) return false;
    }
  }
  return true;
}

bool overlaps(const Box& box, const Capsule& capsule) {
  const BoxFrame frame(box);
  return segmentBoxDistanceSq(frame.toLocal(capsule.a), frame.toLocal(capsule.b),
                              frame.halfExtents) <= square(capsule.radius);
}

namespace {

struct OverlapVisitor {
  bool operator()(const Sphere& a, const Sphere& b) const { return overlaps(a, b); }
  bool operator()(const Sphere& a, const Box& b) const { return overlaps(a, b); }
  bool operator()(const Sphere& a, const Capsule& b) const { return overlaps(a, b); }
  bool operator()(const Box& a, const Sphere& b) const { return overlaps(b, a); }
  bool operator()(const Box& a, const Box& b) const { return overlaps(a, b); }
  bool operator()(const Box& a, const Capsule& b) const { return overlaps(a, b); }
  bool operator()(const Capsule& a, const Sphere& b) const { return overlaps(b, a); }
  bool operator()(const Capsule& a, const Box& b) const { return overlaps(b, a); }
  bool operator()(const Capsule& a, const Capsule& b) const { return overlaps(a, b); }
};

}  // namespace

bool overlaps(const Shape& a, const Shape& b) { return std::visit(OverlapVisitor{}, a, b); }

}  // namespace engine
