/*
 * Checks the unit meshes that buildUnitMesh makes and the stretch that placeVertex puts on them. A
 * mesh is read as a plain vertex list, three vertices to a triangle, so a vertex count divided by
 * three is a triangle count. The four solids in kKinds run through the same parameterised tests
 * for normals, winding and size. Separate tests cover how a capsule stretches, how the detail
 * settings change the counts, and the blob, a flat disc that fades through its vertices' opacity.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/shape_geometry.h"

namespace engine {
namespace {

struct KindCase {
  ShapeKind kind;
  const char* name;
  std::size_t triangles;  ///< for the default detail: 12 segments, 8 rings
};

// Box: 6 faces of 2. Cylinder: 12 side quads, 12 + 12 cap triangles. Sphere: 12 x 8 quads less
// one degenerate triangle per quad at each pole. Capsule: the sphere and a 12-quad band.
constexpr KindCase kKinds[] = {{ShapeKind::Box, "box", 12},
                               {ShapeKind::Cylinder, "cylinder", 48},
                               {ShapeKind::Sphere, "sphere", 12 * 8 * 2 - 24},
                               {ShapeKind::Capsule, "capsule", 12 * 8 * 2 - 24 + 24}};

class MeshTest : public ::testing::TestWithParam<KindCase> {};

// Shading is flat: the three corners share one normal. That normal is compared with the cross
// product of two edges, so a triangle wound the wrong way gives a dot product near -1 and fails
// even if its stored normal is right.
TEST_P(MeshTest, TrianglesCarryTheirFacesOutwardUnitNormal) {
  const UnitMesh mesh = buildUnitMesh(GetParam().kind);
  // The loop reads i + 1 and i + 2, so a count that is no multiple of three has to stop the test
  // here. For the sphere it is 3 * 168 = 504.
  ASSERT_EQ(mesh.vertices.size(), 3 * GetParam().triangles);
  for (std::size_t i = 0; i < mesh.vertices.size(); i += 3) {
    const MeshVertex& a = mesh.vertices[i];
    const MeshVertex& b = mesh.vertices[i + 1];
    const MeshVertex& c = mesh.vertices[i + 2];
    EXPECT_NEAR(glm::length(a.normal), 1.0f, 1e-5f) << "triangle " << i / 3;
    EXPECT_EQ(a.normal, b.normal);
    EXPECT_EQ(a.normal, c.normal);
    // Placed as a long capsule would be, so the band of a capsule has an area too.
    const ShapeStretch stretch{.scale = {1, 1, 1}, .capOffset = 1};
    const Vec3 pa = placeVertex(a, stretch), pb = placeVertex(b, stretch), pc = placeVertex(c, stretch);
    const Vec3 cross = glm::cross(pb - pa, pc - pa);
    // Stops before the normalize below, which would divide by a length of zero.
    ASSERT_GT(glm::length(cross), 1e-7f) << "degenerate triangle " << i / 3;
    EXPECT_GT(glm::dot(glm::normalize(cross), a.normal), 0.999f) << "winding of triangle " << i / 3;
    // The solids are centred on the origin, so a face points outwards when its normal agrees with
    // the direction from the origin to its middle.
    const Vec3 centroid = (pa + pb + pc) / 3.0f;
    EXPECT_GT(glm::dot(centroid, a.normal), 0.0f) << "inward triangle " << i / 3;
  }
}

TEST_P(MeshTest, PlacedVerticesSpanTheShapesSize) {
  // A capsule meets both of its cases here: {2, 6, 2} is taller than wide and gets a band, {4,
  // 1.5, 3} is flatter than wide and is squashed.
  for (const Vec3 size : {Vec3{1, 1, 1}, Vec3{2, 6, 2}, Vec3{4, 1.5f, 3}, Vec3{0.5f, 9, 0.8f}}) {
    const ShapeStretch stretch = shapeStretch(GetParam().kind, size);
    Vec3 low{1e9f}, high{-1e9f};
    for (const MeshVertex& v : buildUnitMesh(GetParam().kind).vertices) {
      const Vec3 p = placeVertex(v, stretch);
      low = glm::min(low, p);
      high = glm::max(high, p);
    }
    // Round shapes of 12 segments reach their full width on x and nearly on z.
    const Vec3 extent = high - low;
    EXPECT_NEAR(extent.x, size.x, 1e-4f) << "size " << size.x << "," << size.y << "," << size.z;
    EXPECT_NEAR(extent.y, size.y, 1e-4f) << "size " << size.x << "," << size.y << "," << size.z;
    // 3.5% is just over 1 - cos(15°) = 0.034, the most a 12-sided outline falls short of its
    // circle when a flat side faces the axis.
    EXPECT_NEAR(extent.z, size.z, size.z * 0.035f) << "size " << size.x << "," << size.y << "," << size.z;
    EXPECT_NEAR(low.y + high.y, 0.0f, 1e-4f) << "not centred";
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, MeshTest, ::testing::ValuesIn(kKinds),
                         [](const auto& param) { return std::string(param.param.name); });

// For {2, 10, 3} the two caps together are as tall as the smaller width, 2. That leaves 10 - 2 = 8
// for the band, half of it each way, hence an offset of 4.
TEST(MeshStretchTest, CapsuleCapsStayRoundAndShortCapsulesSquash) {
  const ShapeStretch tall = shapeStretch(ShapeKind::Capsule, {2, 10, 3});
  EXPECT_EQ(tall.scale, (Vec3{2, 2, 3}));
  EXPECT_FLOAT_EQ(tall.capOffset, 4.0f);
  const ShapeStretch flat = shapeStretch(ShapeKind::Capsule, {4, 1, 4});
  EXPECT_EQ(flat.scale, (Vec3{4, 1, 4}));
  EXPECT_FLOAT_EQ(flat.capOffset, 0.0f);
  EXPECT_FLOAT_EQ(shapeStretch(ShapeKind::Cylinder, {2, 10, 3}).capOffset, 0.0f);
}

TEST(MeshDetailTest, DetailSetsTheCountsAndOddRingsRoundUp) {
  EXPECT_EQ(buildUnitMesh(ShapeKind::Cylinder, {.segments = 6}).vertices.size(), 3u * 24u);
  // Three rings count as four: 6 * 4 * 2 - 12 = 36 triangles, where three would give 24.
  EXPECT_EQ(buildUnitMesh(ShapeKind::Sphere, {.segments = 6, .rings = 3}).vertices.size(),
            buildUnitMesh(ShapeKind::Sphere, {.segments = 6, .rings = 4}).vertices.size());
  // One segment is raised to three, the fewest that enclose an area: 6 side triangles and 3 + 3
  // for the caps make 12.
  EXPECT_EQ(buildUnitMesh(ShapeKind::Cylinder, {.segments = 1}).vertices.size(), 3u * 12u);
}

}  // namespace
TEST(BlobMeshTest, AnUpwardDiscOpaqueAtItsCentreFadingToNothingAtItsRim) {
  const UnitMesh mesh = buildUnitMesh(ShapeKind::Blob);
  ASSERT_FALSE(mesh.vertices.empty());
  ASSERT_EQ(mesh.vertices.size() % 3, 0u);
  float widest = 0;
  for (std::size_t i = 0; i < mesh.vertices.size(); i += 3) {
    const Vec3 pa = mesh.vertices[i].position, pb = mesh.vertices[i + 1].position, pc = mesh.vertices[i + 2].position;
    const Vec3 cross = glm::cross(pb - pa, pc - pa);
    ASSERT_GT(glm::length(cross), 1e-7f) << "degenerate triangle " << i / 3;
    // Seen from above, as a shadow on the floor is: wound towards +y, lying flat at y 0.
    EXPECT_GT(glm::normalize(cross).y, 0.999f) << "winding of triangle " << i / 3;
  }
  for (const MeshVertex& v : mesh.vertices) {
    EXPECT_EQ(v.normal, (Vec3{0, 1, 0}));
    EXPECT_FLOAT_EQ(v.position.y, 0);
    const float radius = glm::length(Vec3{v.position.x, 0, v.position.z});
    widest = std::max(widest, radius);
    if (radius < 1e-6f) {
      EXPECT_FLOAT_EQ(v.opacity, 1) << "the centre is full colour";
    }
    if (radius > 0.5f - 1e-5f) {
      EXPECT_FLOAT_EQ(v.opacity, 0) << "the rim leaves no edge";
    }
  }
  // The rim check above applies just to vertices that reach the rim; this shows that some do, and
  // that none lies beyond it.
  EXPECT_NEAR(widest, 0.5f, 1e-5f) << "a unit disc";
  // The fade only falls outwards: no ring darker than one inside it.
  for (const MeshVertex& inner : mesh.vertices) {
    for (const MeshVertex& outer : mesh.vertices) {
      // The margin keeps vertices of one ring from being compared with each other because of
      // rounding in their radius.
      if (glm::length(outer.position) > glm::length(inner.position) + 1e-4f) {
        ASSERT_LE(outer.opacity, inner.opacity) << "at radius " << glm::length(outer.position);
      }
    }
  }
}

TEST(BlobMeshTest, SolidsAreFullyOpaqueEverywhere) {
  for (const ShapeKind kind : {ShapeKind::Box, ShapeKind::Cylinder, ShapeKind::Sphere, ShapeKind::Capsule}) {
    for (const MeshVertex& v : buildUnitMesh(kind).vertices) ASSERT_FLOAT_EQ(v.opacity, 1) << static_cast<int>(kind);
  }
}

}  // namespace engine
