#pragma once
// Building blocks for models made of simple solids. A "part" is only seen: a piece of its
// parent's ShapeSet, or, where it must move, change or carry more on its own, a child object with
// a ShapeMesh. A "solid" is seen and hit: its ShapeMesh and its collider come from the same
// numbers, so what the player sees is what the virus meets. Solids, poles and trigger zones are
// child objects placed at their centre, so colliders sit at their object's origin and turn with
// it. A part is drawn exactly as a child object at its place would be.

#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/render/shape_mesh.h"
#include "engine/ui/colour.h"

namespace content {

/// The rotation that leaves an object as it is.
inline engine::Quat noTurn() {
  return engine::Quat{1, 0, 0, 0};
}

/// A look-only piece of `parent` (in its ShapeSet, made on first use) at `center` (parent frame),
/// turned by `rotation`, showing a `kind` solid of full extents `size` (cylinders and capsules
/// stand along the piece's y). It goes with `parent`: to move it apart, use addPartObject().
void addPart(engine::SceneObject& parent, std::string_view name, engine::ShapeKind kind, engine::Vec3 center,
             engine::Vec3 size, engine::Colour colour, engine::Quat rotation = noTurn());

/// addPart() as a child object of its own with a ShapeMesh: for a part that moves, is recoloured
/// or found by itself, or carries children or components.
engine::SceneObject& addPartObject(engine::SceneObject& parent, std::string name, engine::ShapeKind kind,
                                   engine::Vec3 center, engine::Vec3 size, engine::Colour colour,
                                   engine::Quat rotation = noTurn());

/// A solid box child: a box mesh and a solid BoxCollider of the same `size`, tagged `tag`.
engine::SceneObject& addSolidBox(engine::SceneObject& parent, std::string name, engine::Vec3 center, engine::Vec3 size,
                                 engine::Colour colour, engine::Quat rotation = noTurn(),
                                 std::string_view tag = "Mapa");

/// addSolidBox() for the axis-aligned box between the corners `low` and `high` (parent frame).
engine::SceneObject& addSolidSpan(engine::SceneObject& parent, std::string name, engine::Vec3 low, engine::Vec3 high,
                                  engine::Colour colour, std::string_view tag = "Mapa");

/// A solid pole child: a cylinder mesh of `radius` and `length` along the child's y, and a
/// capsule collider of the same radius and length, tagged "Mapa".
engine::SceneObject& addSolidPole(engine::SceneObject& parent, std::string name, engine::Vec3 center, float radius,
                                  float length, engine::Colour colour, engine::Quat rotation = noTurn());

/// A trigger box child tagged `tag`, drawn as a see-through box of the same size.
engine::SceneObject& addTriggerBox(engine::SceneObject& parent, std::string name, engine::Vec3 center,
                                   engine::Vec3 size, std::string_view tag, engine::Colour look,
                                   engine::Quat rotation = noTurn());

/// Gives every shape in `root`'s subtree (root included; meshes and set pieces) a rim light of strength `rim` (0 to 1),
/// the outline that lifts a character off what lies behind it.
void setRimLight(engine::SceneObject& root, float rim);

/// The turn that carries the object's +y onto `direction` (need not be unit length).
engine::Quat turnUpTo(engine::Vec3 direction);

}  // namespace content
