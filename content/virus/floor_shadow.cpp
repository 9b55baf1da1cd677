/*
 * Keeps a dark blob on the floor under another object and changes its size and alpha with that
 * object's height. addFloorShadow creates the blob fully transparent; onFrame then calls findFloor
 * each frame until it succeeds, and from then on moves the blob only when the caster's transform
 * version changes.
 */
#include "content/virus/floor_shadow.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace content {

void FloorShadow::findFloor() {
  const engine::SceneObject* floor = world().findByName(def_.floorName);
  const auto* mesh = floor ? floor->get<engine::ShapeMesh>() : nullptr;
  if (!mesh) return;
  const engine::Transform& t = floor->transform();
  // Half the box's height above its centre, scaled to world units; this holds only for a floor
  // that is not tilted.
  floorTop_ = t.position().y + (mesh->center().y + 0.5f * mesh->size().y) * t.lossyScale().y;
}

void FloorShadow::onFrame() {
  engine::SceneObject& self = object();
  const engine::SceneObject* caster = self.parent();
  if (!floorTop_) findFloor();
  // The blob depends on the caster's placement and the floor alone: while neither changes (the
  // virus resting on a passenger, waiting for a throw) it stays as it was set.
  if (caster && floorTop_ && placedFor_ == caster->transform().version()) return;
  auto* blob = self.get<engine::ShapeMesh>();
  if (!blob || !caster) return;
  if (!floorTop_) {
    blob->setColour(engine::Colour{0, 0, 0, 0});
    return;
  }
  const engine::Vec3 above = caster->transform().position();
  const float height = std::max(0.0f, above.y - *floorTop_);
  const float fade = std::min(1.0f, height / def_.fadeHeight);
  // Position and rotation are set in world terms, so the blob stays flat and straight below even
  // when the caster tilts.
  self.transform().setPosition({above.x, *floorTop_ + def_.floorGap, above.z});
  self.transform().setRotation(engine::Quat{1, 0, 0, 0});
  const float diameter = def_.diameter + def_.widening * height;
  self.transform().setLocalScale(engine::Vec3{diameter, 1, diameter});
  // With the defaults, height 35 gives fade 0.5 and alpha 0.6 - 0.4 * 0.5 = 0.4; above 70 alpha
  // stays at 0.2 while the diameter keeps growing.
  blob->setColour(engine::Colour{0, 0, 0, def_.darkness + (def_.faintest - def_.darkness) * fade});
  placedFor_ = caster->transform().version();
}

engine::SceneObject& addFloorShadow(engine::SceneObject& caster, const FloorShadowDef& def) {
  engine::SceneObject& shadow = caster.createChild("sombra");
  shadow.add<engine::ShapeMesh>(engine::ShapeMeshDef{.kind = engine::ShapeKind::Blob, .colour = {0, 0, 0, 0}});
  shadow.add<FloorShadow>(def);
  return shadow;
}

}  // namespace content
