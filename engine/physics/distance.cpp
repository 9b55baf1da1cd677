#include "engine/physics/distance.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

double lengthSq(const glm::dvec3& v) { return glm::dot(v, v); }

}  // namespace

double pointBoxDistanceSq(const glm::dvec3& p, const glm::dvec3& halfExtents) {
  const glm::dvec3 outside = glm::max(glm::abs(p) - halfExtents, glm::dvec3(0.0));
  return lengthSq(outside);
}

double pointSegmentDistanceSq(const glm::dvec3& p, const glm::dvec3& a, const glm::dvec3& b) {
  const glm::dvec3 ab = b - a;
  const double abSq = lengthSq(ab);
  const double t = abSq > 0.0 ? std::clamp(glm::dot(p - a, ab) / abSq, 0.0, 1.0) : 0.0;
  return lengthSq(p - (a + t * ab));
}

double segmentSegmentDistanceSq(const glm::dvec3& p0, const glm::dvec3& p1, const glm::dvec3& q0,
                                const glm::dvec3& q1) {
  double best = std::min({pointSegmentDistanceSq(p0, q0, q1), pointSegmentDistanceSq(p1, q0, q1),
                          pointSegmentDistanceSq(q0, p0, p1), pointSegmentDistanceSq(q1, p0, p1)});
  const glm::dvec3 d1 = p1 - p0;
  const glm::dvec3 d2 = q1 - q0;
  const glm::dvec3 r = p0 - q0;
  const double a = lengthSq(d1);
  const double e = lengthSq(d2);
  const double b = glm::dot(d1, d2);
  const double c = glm::dot(d1, r);
  const double f = glm::dot(d2, r);
  const double denom = a * e - b * b;
  if (denom > 0.0) {
    // Any (s, t) gives an upper bound, so clamping keeps the result safe when near-parallel
    // lines make the critical point inaccurate; when it is interior it is the exact minimum.
    const double s = std::clamp((b * f - c * e) / denom, 0.0, 1.0);
    const double t = std::clamp((a * f - b * c) / denom, 0.0, 1.0);
    best = std::min(best, lengthSq(r + s * d1 - t * d2));
  }
  return best;
}

double segmentBoxDistanceSq(const glm::dvec3& p0, const glm::dvec3& p1,
                            const glm::dvec3& halfExtents) {
  const glm::dvec3 d = p1 - p0;
  std::array<double, 8> breaks{};
  std::size_t count = 0;
  breaks[count++] = 0.0;
  for (int i = 0; i < 3; ++i) {
    if (d[i] == 0.0) continue;
    for (const double face : {-halfExtents[i], halfExtents[i]}) {
      const double t = (face - p0[i]) / d[i];
      if (t > 0.0 && t < 1.0) breaks[count++] = t;
    }
  }
  breaks[count++] = 1.0;
  std::sort(breaks.begin(), breaks.begin() + static_cast<std::ptrdiff_t>(count));

  double best = pointBoxDistanceSq(p0, halfExtents);
  for (std::size_t k = 0; k + 1 < count; ++k) {
    const double t0 = breaks[k];
    const double t1 = breaks[k + 1];
    if (!(t1 > t0)) continue;
    // On this piece every coordinate stays below, inside or above its slab, so the squared
    // distance is quad * t^2 + 2 * half * t + const, summed over the axes outside their slab.
    const glm::dvec3 mid = p0 + (0.5 * (t0 + t1)) * d;
    double quad = 0.0;
    double half = 0.0;
    for (int i = 0; i < 3; ++i) {
      double face = 0.0;
      if (mid[i] > halfExtents[i]) {
        face = halfExtents[i];
      } else if (mid[i] < -halfExtents[i]) {
        face = -halfExtents[i];
      } else {
        continue;
      }
      quad += d[i] * d[i];
      half += d[i] * (p0[i] - face);
    }
    const double t = quad > 0.0 ? std::clamp(-half / quad, t0, t1) : t0;
    best = std::min(best, pointBoxDistanceSq(p0 + t * d, halfExtents));
    if (best == 0.0) break;
  }
  return best;
}

}  // namespace engine
