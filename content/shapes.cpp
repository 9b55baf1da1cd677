/*
 * Helpers that build models out of simple shapes under a parent object. addPart() adds a piece to
 * the parent's own ShapeSet, while the others go through addPartObject(), which makes a child with
 * its own mesh; the solid and trigger helpers then add a tag and a collider to that child.
 * setRimLight() later reaches both kinds of shape by walking the finished tree.
 */
#include "content/shapes.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>

#include "engine/core/same_bits.h"
#include "engine/physics/collider.h"
#include "engine/render/shape_set.h"

namespace content {

namespace {

/// Exactly the rotation a new object already has, signs of zeros included.
bool isNoTurn(engine::Quat rotation) {
  using Bits = std::array<std::uint32_t, 4>;
  return engine::sameBits<Bits>(rotation) == engine::sameBits<Bits>(noTurn());
}

}  // namespace

void addPart(engine::SceneObject& parent, std::string_view name, engine::ShapeKind kind, engine::Vec3 center,
             engine::Vec3 size, engine::Colour colour, engine::Quat rotation) {
  engine::ShapeSet* set = engine::ShapeSet::of(parent);
  if (!set) set = &parent.add<engine::ShapeSet>();
  set->add(name, engine::ShapeMeshDef{.kind = kind, .size = size, .colour = colour}, center, rotation);
}

engine::SceneObject& addPartObject(engine::SceneObject& parent, std::string name, engine::ShapeKind kind,
                                   engine::Vec3 center, engine::Vec3 size, engine::Colour colour,
                                   engine::Quat rotation) {
  engine::SceneObject& part = parent.createChild(std::move(name));
  part.transform().setLocalPosition(center);
  // Only the exact starting rotation is skipped. The quaternion (-1, 0, 0, 0) turns nothing
  // either, but its bits differ, so it is still set.
  if (!isNoTurn(rotation)) part.transform().setLocalRotation(rotation);
  part.add<engine::ShapeMesh>(engine::ShapeMeshDef{.kind = kind, .size = size, .colour = colour});
  return part;
}

engine::SceneObject& addSolidBox(engine::SceneObject& parent, std::string name, engine::Vec3 center, engine::Vec3 size,
                                 engine::Colour colour, engine::Quat rotation, std::string_view tag) {
  engine::SceneObject& solid = addPartObject(parent, std::move(name), engine::ShapeKind::Box, center, size, colour, rotation);
  solid.setTag(tag);
  solid.add<engine::BoxCollider>(engine::BoxColliderDef{.size = size});
  return solid;
}

engine::SceneObject& addSolidSpan(engine::SceneObject& parent, std::string name, engine::Vec3 low, engine::Vec3 high,
                                  engine::Colour colour, std::string_view tag) {
  // The corners (0, 0, 0) and (2, 4, 6) give centre (1, 2, 3) and size (2, 4, 6). `low` must not
  // exceed `high` on any axis, or that extent turns negative.
  return addSolidBox(parent, std::move(name), (low + high) * 0.5f, high - low, colour, noTurn(), tag);
}

engine::SceneObject& addSolidPole(engine::SceneObject& parent, std::string name, engine::Vec3 center, float radius,
                                  float length, engine::Colour colour, engine::Quat rotation) {
  // Mesh sizes are full extents, so the radius is doubled across: radius 0.5 and length 3 make a 1
  // by 3 by 1 cylinder.
  engine::SceneObject& pole = addPartObject(parent, std::move(name), engine::ShapeKind::Cylinder, center,
                                      {2 * radius, length, 2 * radius}, colour, rotation);
  pole.setTag("Mapa");
  pole.add<engine::CapsuleCollider>(engine::CapsuleColliderDef{.radius = radius, .height = length});
  return pole;
}

engine::SceneObject& addTriggerBox(engine::SceneObject& parent, std::string name, engine::Vec3 center,
                                   engine::Vec3 size, std::string_view tag, engine::Colour look,
                                   engine::Quat rotation) {
  engine::SceneObject& zone = addPartObject(parent, std::move(name), engine::ShapeKind::Box, center, size, look, rotation);
  zone.setTag(tag);
  zone.add<engine::BoxCollider>(engine::BoxColliderDef{.size = size, .trigger = true});
  return zone;
}

void setRimLight(engine::SceneObject& root, float rim) {
  for (const auto& component : root.components()) {
    // The family check is what makes each cast below valid; components of other families are
    // passed over.
    if (component->family() == engine::ShapeMesh::kFamily) {
      static_cast<engine::ShapeMesh*>(component.get())->setRim(rim);
    } else if (component->family() == engine::ShapeSet::kFamily) {
      static_cast<engine::ShapeSet*>(component.get())->setRim(rim);
    }
  }
  for (std::size_t i = 0; i < root.childCount(); ++i) setRimLight(*root.child(i), rim);
}

engine::Quat turnUpTo(engine::Vec3 direction) {
  const engine::Vec3 up{0, 1, 0};
  const float length = glm::length(direction);
  // A zero vector points nowhere, and dividing by its length would give NaNs.
  if (length <= 0.0f) return noTurn();
  const engine::Vec3 to = direction / length;
  const float cosine = glm::dot(up, to);
  // Pointing straight down, the cross product vanishes and gives no axis, so a half turn about x
  // is used. The limit treats directions within about 0.8 degrees of straight down as exactly
  // down.
  if (cosine < -0.9999f) return engine::axisAngleDegrees({1, 0, 0}, 180.0f);
  const engine::Vec3 axis = glm::cross(up, to);
  // Rounding can push the cosine just above 1, where acos returns NaN, hence the cap; the low end
  // has already returned. For direction (2, 0, 0) the cosine is 0 and the axis (0, 0, -1), a 90
  // degree turn that carries +y onto +x.
  return engine::axisAngleDegrees(axis, glm::degrees(std::acos(std::fmin(1.0f, cosine))));
}

}  // namespace content
