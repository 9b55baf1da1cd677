#pragma once
// Exact boolean overlap tests between world-space shapes. Touching counts as overlapping:
// two shapes overlap when their distance is <= 0. Every test is symmetric in its arguments, and
// the decision is made in double precision on the float shape data.

#include "engine/physics/shapes.h"

namespace engine {

/// Centre distance against the sum of radii.
bool overlaps(const Sphere& a, const Sphere& b);
/// Distance from the centre to the box's closest point, found in the box frame.
bool overlaps(const Sphere& sphere, const Box& box);
/// Distance from the centre to the capsule's segment.
bool overlaps(const Sphere& sphere, const Capsule& capsule);
/// Exact segment-segment distance, also for parallel and zero-length segments.
bool overlaps(const Capsule& a, const Capsule& b);
/// Separating-axis test over the 15 axes (3 + 3 face normals, 9 edge cross products); edge
/// axes of (nearly) parallel edges degenerate to zero and are never taken as separating.
bool overlaps(const Box& a, const Box& b);
/// Exact: the segment-to-box distance in the box frame, compared with the capsule radius.
bool overlaps(const Box& box, const Capsule& capsule);

/// Any pair of shapes, in either order (reversed pairs such as box-sphere go through here).
bool overlaps(const Shape& a, const Shape& b);

}  // namespace engine
