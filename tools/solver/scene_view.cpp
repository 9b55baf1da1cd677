/*
 * Takes a snapshot of a running world for the solver: the virus position, the head capsules it
 * could land on and the fans' wind boxes. look finds these by name and tag, skipping colliders
 * that are inactive or of another shape. The shapes are copied out in world space, so a view
 * describes one moment and must be taken again once the world has moved on.
 */
#include "tools/solver/scene_view.h"

#include <variant>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/actors/controlMover.h"
#include "game/level/seat_code.h"
#include "game/play/controlJuego.h"
#include "game/state/tags.h"

namespace solver {

// Normalised first because glm's quaternion-vector product is a pure rotation only for a unit
// quaternion.
WindZone::WindZone(const engine::Box& zone, float push)
    : zone_(zone),
      toZone_(glm::inverse(glm::normalize(zone.rotation))),
      around_(glm::length(zone.halfExtents)),
      push_(push) {}

bool WindZone::touches(engine::Vec3 p, float radius) const {
  const engine::Vec3 offset = p - zone_.center;
  if (glm::dot(offset, offset) > (around_ + radius) * (around_ + radius)) return false;
  // How far the point lies past the faces on each of the box's own axes, zero where it is between
  // them. With half extents (2, 1, 1) and a local offset of (3, 0, 0) this is (1, 0, 0), so a ball
  // of radius 1 just touches.
  const engine::Vec3 outside =
      glm::max(glm::abs(toZone_ * (p - zone_.center)) - zone_.halfExtents, engine::Vec3{0, 0, 0});
  return glm::dot(outside, outside) <= radius * radius;
}

// The pointer leads into targets, so it lasts only until that vector changes or the view is
// destroyed.
const Target* SceneView::find(const PersonId& id) const {
  for (const Target& t : targets) {
    if (t.id == id) return &t;
  }
  return nullptr;
}

SceneView look(engine::World& world, double seconds) {
  SceneView view;
  view.seconds = seconds;
  engine::SceneObject* rig = world.findByName("virusICamara");
  // Without the rig or its child the position stays at the origin.
  if (engine::SceneObject* virus = rig ? rig->findChild("virus") : nullptr) view.virus = virus->transform().position();
  for (std::string_view tag : {game::tags::kPargela, game::tags::kMascara, game::tags::kAzafata}) {
    for (engine::SceneObject* head : world.findByTag(tag)) {
      const auto* trigger = head->get<engine::CapsuleCollider>();
      if (!trigger || !trigger->isActiveAndEnabled()) continue;
      const engine::Shape shape = trigger->worldShape();
      const auto* capsule = std::get_if<engine::Capsule>(&shape);
      if (!capsule) continue;
      engine::SceneObject& person = head->root();
      const auto* seat = person.get<game::SeatCode>();
      view.targets.push_back(Target{.id = PersonId{person.name(), seat ? seat->code() : -1},
                                    .tag = std::string(tag),
                                    .head = *capsule,
                                    .walks = person.get<game::controlMover>() != nullptr});
    }
  }
  for (auto [tag, push] : {std::pair{game::tags::kVientoDerecha, game::controlJuego::kWindPerTick},
                           std::pair{game::tags::kVientoIzquierda, -game::controlJuego::kWindPerTick}}) {
    for (engine::SceneObject* fan : world.findByTag(tag)) {
      const auto* zone = fan->get<engine::BoxCollider>();
      if (!zone || !zone->isActiveAndEnabled()) continue;
      const engine::Shape shape = zone->worldShape();
      if (const auto* box = std::get_if<engine::Box>(&shape)) view.winds.push_back(WindZone{*box, push});
    }
  }
  return view;
}

}  // namespace solver
