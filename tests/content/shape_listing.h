#pragma once
// Every shape a subtree shows, an object's ShapeMesh and a ShapeSet's pieces alike, with the name
// and the world placement the content tests check it by.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/render/shape_mesh.h"

namespace content::testing {

struct ListedShape {
  std::string name;  ///< its object's, or the piece's
  engine::ShapeMeshDef look;
  /// The world placement of the shape's frame: its object's, or the piece's.
  engine::Vec3 position{0, 0, 0};
  engine::Quat rotation{1, 0, 0, 0};
  engine::Vec3 scale{1, 1, 1};
  const engine::SceneObject* object = nullptr;  ///< the object that carries it
  bool piece = false;                           ///< a ShapeSet piece rather than a ShapeMesh
  bool active = true;  ///< its object and every one above it, up to the listed root, are active
};

/// Every shape in `root`'s subtree, depth first: an object's meshes, then its sets' pieces, then
/// its children's shapes in order.
std::vector<ListedShape> listShapes(engine::SceneObject& root);
/// Those of listShapes() whose object is active up to `root`.
std::vector<ListedShape> activeShapes(engine::SceneObject& root);
/// The first shape named `name` in listShapes() order.
std::optional<ListedShape> shapeNamed(engine::SceneObject& root, std::string_view name);
/// An object or a shape of that name lies in `root`'s subtree.
bool hasNamed(engine::SceneObject& root, std::string_view name);

}  // namespace content::testing
