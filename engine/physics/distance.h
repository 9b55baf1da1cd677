#pragma once
// Squared distances between the cores of the collision shapes (points, segments, boxes), used by
// the overlap tests. They run in double precision on purpose: shape data is float, so touching
// and near-touching cases are decided on the exact input values rather than on rounding noise.

#include <glm/glm.hpp>

namespace engine {

/// Squared distance from `p` to the box [-halfExtents, +halfExtents] (0 inside it).
double pointBoxDistanceSq(const glm::dvec3& p, const glm::dvec3& halfExtents);

/// Squared distance from `p` to the segment a..b; a == b is a point.
double pointSegmentDistanceSq(const glm::dvec3& p, const glm::dvec3& a, const glm::dvec3& b);

/// Squared distance between segments p0..p1 and q0..q1. Exact for crossing, parallel and
/// zero-length segments: the minimum of the distance over the parameter square is either the
/// interior critical point of the two lines or lies on an edge of the square, i.e. is an
/// end-point-to-segment distance, and all those candidates are evaluated.
double segmentSegmentDistanceSq(const glm::dvec3& p0, const glm::dvec3& p1, const glm::dvec3& q0,
                                const glm::dvec3& q1);

/// Squared distance from segment p0..p1 to the box [-halfExtents, +halfExtents] (0 when the
/// segment touches or crosses the box). Exact: along the segment the squared distance is a
/// convex piecewise quadratic whose pieces change where a coordinate crosses a box face, so
/// each piece is minimised in closed form and the least piece minimum is the answer.
double segmentBoxDistanceSq(const glm::dvec3& p0, const glm::dvec3& p1,
                            const glm::dvec3& halfExtents);

}  // namespace engine
