#pragma once
// Low-poly unit meshes for the ShapeMesh kinds, flat-shaded: triangles are listed three
// vertices each and every vertex carries its face's normal. A unit mesh fits the box from -0.5
// to 0.5 on each axis; a shape of any size is drawn by scaling it (ShapeStretch), and a capsule
// additionally moves its two caps apart along y so they stay round.

#include <vector>

#include "engine/core/math.h"
#include "engine/render/shape_mesh.h"

namespace engine {

struct MeshVertex {
  Vec3 position{0, 0, 0};
  Vec3 normal{0, 1, 0};  ///< unit length, the face's outward normal
  float capEnd = 0;      ///< -1 bottom cap, +1 top cap of a capsule, 0 otherwise
  float opacity = 1;     ///< multiplies the shape's alpha (a blob fades towards its rim)
};

/// Triangles, three vertices each, wound so that (b - a) x (c - a) points outward (a blob's
/// upward: it is one-sided, a disc of diameter 1 at y 0).
struct UnitMesh {
  std::vector<MeshVertex> vertices;
};

struct MeshDetail {
  int segments = 12;  ///< around the y axis (cylinder, sphere, capsule); at least 3
  int rings = 8;      ///< pole to pole on a sphere or capsule; even, at least 2
};

UnitMesh buildUnitMesh(ShapeKind kind, const MeshDetail& detail = {});

/// How a unit mesh becomes a shape of full extents `size`: each vertex is scaled by `scale`,
/// then a capsule's caps move by capEnd * capOffset along y.
struct ShapeStretch {
  Vec3 scale{1, 1, 1};
  float capOffset = 0;
};

/// A capsule's caps are round with the diameter of its thinner side (x or z); a capsule shorter
/// than that diameter is drawn as a squashed sphere.
ShapeStretch shapeStretch(ShapeKind kind, Vec3 size);

/// The vertex's position in the shape's frame (centred on the shape), as the shader places it.
inline Vec3 placeVertex(const MeshVertex& vertex, const ShapeStretch& stretch) {
  return vertex.position * stretch.scale + Vec3{0, vertex.capEnd * stretch.capOffset, 0};
}

}  // namespace engine
