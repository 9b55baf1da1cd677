/*
 * Ties bodies and colliders to the physics world: they register on creation, report changes while
 * they live and unregister on destruction. Setters store a cleaned-up local value and then go
 * through shapeChanged, which raises the version and notifies physics. worldShape derives the
 * world-space shape from those local values and the object's current transform on each call.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {

float maxAbs(Vec3 v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

Vec3 axisVector(Axis axis) {
  switch (axis) {
    case Axis::X: return {1, 0, 0};
    case Axis::Y: return {0, 1, 0};
    case Axis::Z: return {0, 0, 1};
  }
  return {0, 1, 0};
}

}  // namespace

void Body::onCreate() {
  groupId_ = world().physics().registerBody(*this);
  world().noteHierarchyChange();
}

Body::~Body() {
  // A groupId_ of 0 means onCreate has not registered this body, so there is nothing to undo.
  if (groupId_ != 0 && attached()) world().physics().unregisterBody(*this);
}

Collider::~Collider() {
  if (id_ != 0 && attached()) world().physics().unregisterCollider(*this);
}

void Collider::onCreate() { world().physics().registerCollider(*this); }

void Collider::onEnable() {
  if (id_ != 0) world().physics().colliderActivityChanged(*this);
}

void Collider::onDisable() {
  if (id_ != 0) world().physics().colliderActivityChanged(*this);
}

void Collider::shapeChanged() {
  // Counted even without an id, so a change made before registration still shows in the version.
  ++shapeVersion_;
  if (id_ != 0 && attached()) world().physics().colliderShapeChanged(*this);
}

void Collider::setCenter(Vec3 center) {
  center_ = center;
  shapeChanged();
}

SphereCollider::SphereCollider(const SphereColliderDef& def)
    : Collider(def.center, def.trigger), radius_(std::max(0.0f, def.radius)) {}

void SphereCollider::setRadius(float radius) {
  // With 0 as the first argument, std::max turns a NaN radius into 0 as well as a negative one.
  radius_ = std::max(0.0f, radius);
  shapeChanged();
}

Shape SphereCollider::worldShape() const {
  const Transform& t = object().transform();
  // A sphere cannot stretch, so the largest scale wins: radius 0.5 under scale (1, -3, 2) becomes
  // 1.5.
  return Sphere{.center = t.transformPoint(center()), .radius = radius_ * maxAbs(t.lossyScale())};
}

BoxCollider::BoxCollider(const BoxColliderDef& def) : Collider(def.center, def.trigger), size_(glm::abs(def.size)) {}

void BoxCollider::setSize(Vec3 size) {
  size_ = glm::abs(size);
  shapeChanged();
}

Shape BoxCollider::worldShape() const {
  const Transform& t = object().transform();
  // The absolute values keep the half extents from going negative under a mirroring scale: size 2
  // on each axis with scale (1, 2, -3) gives (1, 2, 3).
  return Box{.center = t.transformPoint(center()),
             .halfExtents = 0.5f * size_ * glm::abs(t.lossyScale()),
             .rotation = t.rotation()};
}

// The height includes both caps, so it is raised to at least the diameter: radius 0.5 with height
// 0.4 is stored as height 1.
CapsuleCollider::CapsuleCollider(const CapsuleColliderDef& def)
    : Collider(def.center, def.trigger),
      radius_(std::max(0.0f, def.radius)),
      height_(std::max(def.height, 2.0f * std::max(0.0f, def.radius))),
      direction_(def.direction) {}

Shape CapsuleCollider::worldShape() const {
  const Transform& t = object().transform();
  const Vec3 scale = glm::abs(t.lossyScale());
  const Vec3 axis = axisVector(direction_);
  // The radius scales with the larger of the two cross axes, the length with the main axis.
  float crossScale = 0;
  float lengthScale = 0;
  switch (direction_) {
    case Axis::X: crossScale = std::max(scale.y, scale.z); lengthScale = scale.x; break;
    case Axis::Y: crossScale = std::max(scale.x, scale.z); lengthScale = scale.y; break;
    case Axis::Z: crossScale = std::max(scale.x, scale.y); lengthScale = scale.z; break;
  }
  const float radius = radius_ * crossScale;
  // Half the scaled height minus one cap. Along Y, height 2 and radius 0.5 under scale (1, 2, 1)
  // give 1.5; under (3, 1, 1) the radius grows to 1.5, the result would be -0.5, and the clamp
  // leaves a sphere with a equal to b.
  const float halfSegment = std::max(0.0f, 0.5f * height_ * lengthScale - radius);
  const Vec3 centre = t.transformPoint(center());
  const Vec3 along = t.rotation() * axis * halfSegment;
  return Capsule{.a = centre - along, .b = centre + along, .radius = radius};
}

}  // namespace engine
