/*
 * Flattens a subtree of scene objects into one list of the shapes it carries, so that content
 * tests can look shapes up by name and placement. A recursive walk fills the list; the other
 * functions run that walk again on each call and filter or search its result. Nothing is cached,
 * so a list shows the scene as it was when asked for.
 */
#include "tests/content/shape_listing.h"

#include "engine/render/shape_set.h"

namespace content::testing {

namespace {

void collect(const engine::SceneObject& o, bool active, std::vector<ListedShape>& out) {
  // An inactive object is still listed, but it and its whole subtree are marked inactive, since
  // the combined flag is what the children receive.
  active = active && o.activeSelf();
  const engine::Transform& t = o.transform();
  for (const auto& component : o.components()) {
    if (const auto* mesh = dynamic_cast<const engine::ShapeMesh*>(component.get())) {
      out.push_back(ListedShape{.name = o.name(),
                                .look = mesh->def(),
                                .position = t.position(),
                                .rotation = t.rotation(),
                                .scale = t.lossyScale(),
                                .object = &o,
                                .active = active});
    }
  }
  for (const auto& component : o.components()) {
    if (const auto* set = dynamic_cast<const engine::ShapeSet*>(component.get())) {
      for (std::size_t i = 0; i < set->size(); ++i) {
        const engine::WorldPlacement at = set->worldPlacement(i);
        out.push_back(ListedShape{.name = std::string(set->name(i)),
                                  .look = set->part(i).shape,
                                  .position = at.position,
                                  .rotation = at.rotation,
                                  .scale = at.scale,
                                  .object = &o,
                                  .piece = true,
                                  .active = active});
      }
    }
  }
  for (std::size_t i = 0; i < o.childCount(); ++i) collect(*o.child(i), active, out);
}

}  // namespace

std::vector<ListedShape> listShapes(engine::SceneObject& root) {
  std::vector<ListedShape> out;
  collect(root, true, out);
  return out;
}

std::vector<ListedShape> activeShapes(engine::SceneObject& root) {
  std::vector<ListedShape> out;
  for (ListedShape& shape : listShapes(root)) {
    if (shape.active) out.push_back(std::move(shape));
  }
  return out;
}

std::optional<ListedShape> shapeNamed(engine::SceneObject& root, std::string_view name) {
  for (ListedShape& shape : listShapes(root)) {
    if (shape.name == name) return std::move(shape);
  }
  return std::nullopt;
}

bool hasNamed(engine::SceneObject& root, std::string_view name) {
  // Both lookups are needed: the first finds objects that carry no shape, the second finds pieces,
  // whose names belong to the set and not to an object.
  return root.findInSubtree(name) != nullptr || shapeNamed(root, name).has_value();
}

}  // namespace content::testing
