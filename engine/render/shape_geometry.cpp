/*
 * Builds the unit meshes as plain triangle lists and works out the stretch that gives one its real
 * size. buildUnitMesh bounds the detail and hands over to one builder per kind. Boxes, cylinders
 * and spheres go through addQuad and addTriangle, which take the normal from the winding, so a
 * builder's corner order decides which way a face looks. A capsule is a sphere split at its
 * equator, whose halves are moved apart by the offset from shapeStretch when it is drawn.
 */
#include "engine/render/shape_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

void addTriangle(UnitMesh& mesh, Vec3 a, Vec3 b, Vec3 c, float capEnd = 0) {
  const Vec3 cross = glm::cross(b - a, c - a);
  const float length = glm::length(cross);
  if (length < 1e-9f) return;  // a sliver at a pole
  const Vec3 normal = cross / length;
  for (const Vec3& p : {a, b, c}) mesh.vertices.push_back({.position = p, .normal = normal, .capEnd = capEnd});
}

/// Two triangles for the quad a-b-c-d given in outward counter-clockwise order.
void addQuad(UnitMesh& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 d, float capEnd = 0) {
  addTriangle(mesh, a, b, c, capEnd);
  addTriangle(mesh, a, c, d, capEnd);
}

void buildBox(UnitMesh& mesh) {
  const float h = 0.5f;
  for (int axis = 0; axis < 3; ++axis) {
    for (const float side : {-1.0f, 1.0f}) {
      Vec3 n{0, 0, 0};
      n[axis] = side;
      Vec3 u{0, 0, 0};
      Vec3 v{0, 0, 0};
      // Taking the axes in cyclic order makes u x v point along +axis: for x they are y and z. The
      // negative side swaps them, which turns the face round.
      u[(axis + 1) % 3] = h;
      v[(axis + 2) % 3] = h;
      if (side < 0) std::swap(u, v);
      const Vec3 c = n * h;
      addQuad(mesh, c - u - v, c + u - v, c + u + v, c - u + v);
    }
  }
}

Vec3 ringPoint(int segment, int segments, float radius, float y) {
  // Angles run from +x towards +z, and segment may equal segments, which closes the ring at a full
  // turn.
  const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(segment) / static_cast<float>(segments);
  return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

void buildCylinder(UnitMesh& mesh, int segments) {
  const Vec3 top{0, 0.5f, 0};
  const Vec3 bottom{0, -0.5f, 0};
  for (int s = 0; s < segments; ++s) {
    const Vec3 a0 = ringPoint(s, segments, 0.5f, -0.5f);
    const Vec3 a1 = ringPoint(s + 1, segments, 0.5f, -0.5f);
    const Vec3 b0 = ringPoint(s, segments, 0.5f, 0.5f);
    const Vec3 b1 = ringPoint(s + 1, segments, 0.5f, 0.5f);
    addQuad(mesh, a0, b0, b1, a1);
    addTriangle(mesh, top, b1, b0);
    addTriangle(mesh, bottom, a0, a1);
  }
}

/// A sphere of diameter 1 from latitude rings; with `splitCaps` the upper half carries capEnd
/// +1 and the lower half -1, joined by a cylinder band of zero height (stretched by the shader).
void buildSphere(UnitMesh& mesh, int segments, int rings, bool splitCaps) {
  auto point = [&](int ring, int segment) {
    if (ring == 0 || ring == rings) return Vec3{0, ring == 0 ? 0.5f : -0.5f, 0};  // exact poles
    const float polar = std::numbers::pi_v<float> * static_cast<float>(ring) / static_cast<float>(rings);
    return ringPoint(segment, segments, 0.5f * std::sin(polar), 0.5f * std::cos(polar));
  };
  for (int r = 0; r < rings; ++r) {
    // rings is even, so rings / 2 is the equator: of 8 bands, 0 to 3 go up and 4 to 7 down.
    const float capEnd = splitCaps ? (r < rings / 2 ? 1.0f : -1.0f) : 0.0f;
    for (int s = 0; s < segments; ++s) {
      // At a pole two corners coincide, so addTriangle drops one half of the quad.
      addQuad(mesh, point(r, s), point(r, s + 1), point(r + 1, s + 1), point(r + 1, s), capEnd);
    }
  }
  if (!splitCaps) return;
  // The band between the two equators: its top edge moves up with the top cap, its bottom down.
  for (int s = 0; s < segments; ++s) {
    const Vec3 a = point(rings / 2, s);
    const Vec3 b = point(rings / 2, s + 1);
    // The band has no height yet, so addTriangle would drop it; its normal comes from up x along
    // instead.
    const Vec3 normal = glm::normalize(glm::cross(Vec3{0, 1, 0}, b - a));
    const MeshVertex at{.position = a, .normal = normal, .capEnd = 1};
    const MeshVertex bt{.position = b, .normal = normal, .capEnd = 1};
    const MeshVertex ab{.position = a, .normal = normal, .capEnd = -1};
    const MeshVertex bb{.position = b, .normal = normal, .capEnd = -1};
    mesh.vertices.insert(mesh.vertices.end(), {ab, at, bt, ab, bt, bb});
  }
}

/// Rings of falling opacity around an opaque centre: the fade of a soft shadow's edge.
void buildBlob(UnitMesh& mesh, int segments) {
  struct Ring {
    float radius;
    float opacity;
  };
  constexpr std::array<Ring, 4> kRings{{{0, 1}, {0.2f, 0.85f}, {0.36f, 0.45f}, {0.5f, 0}}};
  const Vec3 up{0, 1, 0};
  auto vertex = [&](const Ring& ring, int segment) {
    return MeshVertex{.position = ringPoint(segment, segments, ring.radius, 0), .normal = up, .opacity = ring.opacity};
  };
  for (std::size_t r = 0; r + 1 < kRings.size(); ++r) {
    for (int s = 0; s < segments; ++s) {
      const MeshVertex in0 = vertex(kRings[r], s);
      const MeshVertex in1 = vertex(kRings[r], s + 1);
      const MeshVertex out0 = vertex(kRings[r + 1], s);
      const MeshVertex out1 = vertex(kRings[r + 1], s + 1);
      // In the innermost ring in0 and in1 are both the centre, so this half would have no area.
      if (r > 0) mesh.vertices.insert(mesh.vertices.end(), {in0, in1, out0});
      mesh.vertices.insert(mesh.vertices.end(), {in1, out1, out0});
    }
  }
}

}  // namespace

UnitMesh buildUnitMesh(ShapeKind kind, const MeshDetail& detail) {
  const int segments = std::max(3, detail.segments);
  // An odd count goes up by one, 7 to 8, so that a ring falls on the equator where a capsule is
  // split.
  const int rings = std::max(2, detail.rings + detail.rings % 2);
  UnitMesh mesh;
  switch (kind) {
    case ShapeKind::Box: buildBox(mesh); break;
    case ShapeKind::Cylinder: buildCylinder(mesh, segments); break;
    case ShapeKind::Sphere: buildSphere(mesh, segments, rings, false); break;
    case ShapeKind::Capsule: buildSphere(mesh, segments, rings, true); break;
    case ShapeKind::Blob: buildBlob(mesh, segments); break;
  }
  return mesh;
}

ShapeStretch shapeStretch(ShapeKind kind, Vec3 size) {
  if (kind != ShapeKind::Capsule) return {.scale = size, .capOffset = 0};
  const float diameter = std::min(size.x, size.z);
  // Here the offset would be zero or negative and push the caps into each other.
  if (size.y <= diameter) return {.scale = size, .capOffset = 0};
  // A size of 1 x 3 x 1 gives diameter 1 and offset 1, so the top pole lands at 0.5 + 1 = 1.5,
  // half of 3.
  return {.scale = {size.x, diameter, size.z}, .capOffset = 0.5f * (size.y - diameter)};
}

}  // namespace engine
