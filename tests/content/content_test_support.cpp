/*
 * Turns the colliders of a live scene subtree into plain world-space records and answers geometric
 * questions about them. A test calls collidersIn() first, narrows the result by tag or by
 * distance, and passes what is left to firstOverlap(). The records copy shape, tag and name but
 * only point at their scene object, so they are a snapshot: a collider that moves later needs a
 * new collection. The pointers that near() and firstOverlap() return lead into the caller's
 * vector, which must outlive them unchanged.
 */
#include "tests/content/content_test_support.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <sstream>

#include "engine/physics/collider.h"
#include "engine/physics/overlap.h"

namespace content::testing {

// Two boxes meet when their intervals meet on all three axes. Touching faces count: x ranges 0 to
// 2 and 2 to 5 overlap.
bool Bounds::overlaps(const Bounds& other) const {
  return low.x <= other.high.x && other.low.x <= high.x && low.y <= other.high.y && other.low.y <= high.y &&
         low.z <= other.high.z && other.low.z <= high.z;
}

namespace {

void collect(engine::SceneObject& object, std::vector<ColliderShape>& out) {
  // Returning here drops the whole subtree, since children of an inactive object are inactive in
  // the hierarchy.
  if (!object.activeSelf()) return;
  for (const auto& component : object.components()) {
    if (const auto* collider = dynamic_cast<const engine::Collider*>(component.get())) {
      out.push_back(ColliderShape{.shape = collider->worldShape(),
                                  .tag = object.tag(),
                                  .trigger = collider->trigger(),
                                  .name = object.name(),
                                  .object = &object});
    }
  }
  for (std::size_t i = 0; i < object.childCount(); ++i) collect(*object.child(i), out);
}

}  // namespace

std::vector<ColliderShape> collidersIn(engine::SceneObject& root) {
  std::vector<ColliderShape> out;
  // collect() looks from the root downwards only, so an inactive ancestor has to be ruled out
  // here.
  for (engine::SceneObject* o = root.parent(); o; o = o->parent()) {
    if (!o->activeSelf()) return out;
  }
  collect(root, out);
  return out;
}

std::vector<ColliderShape> tagged(const std::vector<ColliderShape>& all, std::string_view tag) {
  std::vector<ColliderShape> out;
  for (const ColliderShape& c : all) {
    if (c.tag == tag) out.push_back(c);
  }
  return out;
}

std::vector<const ColliderShape*> near(const std::vector<ColliderShape>& all, engine::Vec3 at, float reach) {
  // The region is a cube, not a ball: with reach 1, a shape up to about 1.73 away along the
  // diagonal still qualifies.
  const Bounds around{at - engine::Vec3{reach}, at + engine::Vec3{reach}};
  std::vector<const ColliderShape*> out;
  for (const ColliderShape& c : all) {
    if (boundsOf(c.shape).overlaps(around)) out.push_back(&c);
  }
  return out;
}

Bounds boundsOf(const engine::Shape& shape) {
  if (const auto* s = std::get_if<engine::Sphere>(&shape)) {
    return {s->center - engine::Vec3{s->radius}, s->center + engine::Vec3{s->radius}};
  }
  if (const auto* c = std::get_if<engine::Capsule>(&shape)) {
    return {glm::min(c->a, c->b) - engine::Vec3{c->radius}, glm::max(c->a, c->b) + engine::Vec3{c->radius}};
  }
  const auto& b = std::get<engine::Box>(shape);
  const glm::mat3 r = glm::mat3_cast(glm::normalize(b.rotation));
  engine::Vec3 extent{0};
  // Each rotated local axis adds its absolute share to the world extents. Half extents (2, 1, 1)
  // turned 90 degrees about y become (1, 1, 2).
  for (int axis = 0; axis < 3; ++axis) extent += glm::abs(r[axis]) * b.halfExtents[axis];
  return {b.center - extent, b.center + extent};
}

engine::Vec3 inBoxFrame(const engine::Box& box, engine::Vec3 point) {
  return glm::inverse(glm::normalize(box.rotation)) * (point - box.center);
}

bool containsSphere(const engine::Box& box, const engine::Sphere& sphere) {
  const engine::Vec3 local = inBoxFrame(box, sphere.center);
  for (int axis = 0; axis < 3; ++axis) {
    // A sphere that just touches a face is not inside: 4 + 1 against a half extent of 5 returns
    // false.
    if (std::fabs(local[axis]) + sphere.radius >= box.halfExtents[axis]) return false;
  }
  return true;
}

const ColliderShape* firstOverlap(const engine::Shape& shape, const std::vector<const ColliderShape*>& shapes) {
  for (const ColliderShape* c : shapes) {
    if (engine::overlaps(shape, c->shape)) return c;
  }
  return nullptr;
}

const ColliderShape* firstOverlap(const engine::Shape& shape, const std::vector<ColliderShape>& shapes) {
  for (const ColliderShape& c : shapes) {
    if (engine::overlaps(shape, c.shape)) return &c;
  }
  return nullptr;
}

engine::SceneObject* touchedOf(engine::SceneObject& personRoot) {
  // The path is fixed by child index, so reordering the children of a person changes the result. A
  // null on the way carries through to the return value.
  engine::SceneObject* body = personRoot.child(0);
  engine::SceneObject* skeleton = body ? body->child(2) : nullptr;
  engine::SceneObject* torso = skeleton ? skeleton->child(0) : nullptr;
  return torso ? torso->child(0) : nullptr;
}

std::string text(engine::Vec3 v) {
  std::ostringstream out;
  out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return out.str();
}

}  // namespace content::testing
