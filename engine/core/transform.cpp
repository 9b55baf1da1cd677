#include "engine/core/transform.h"

#include <cstdint>
#include <cstring>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {

/// Bit for bit the same: setting it again cannot change any placement derived from it. The floats
/// are packed without padding, so the bytes compare as the bits of every component, in a few wide
/// compares rather than one per component.
template <class V>
bool sameBits(const V& a, const V& b) {
  static_assert(sizeof(V) == V::length() * sizeof(float));
  return std::memcmp(&a, &b, sizeof(V)) == 0;
}

}  // namespace

void Transform::markDirty() {
  if (owner_->parent_ != parentSeen_) parentChanged();
  markSubtreeDirty();
}

void Transform::parentChanged() {
  parentSeen_ = owner_->parent_;
  owner_->world().physics().objectReparented(*owner_);
}

void Transform::markSubtreeDirty() {
  // Unread already: so is everything below, and every watcher below has had its notice.
  if (dirty_) return;
  dirty_ = true;
  ++version_;
  if (watcher_) watcher_->placementMayHaveChanged(watchToken_);
  // Children not read since the last marking are unread still, and so is everything below them.
  if (!childRead_) return;
  childRead_ = false;
  for (const auto& child : owner_->children_) child->transform_.markSubtreeDirty();
}

void Transform::recompute() const {
  if (const SceneObject* parent = owner_->parent_) {
    const Transform& p = parent->transform_;
    p.refresh();
    p.childRead_ = true;
    // A part carried along without turning keeps its rotation and its offset from the parent.
    const bool sameRotation = sameBits(p.worldRotation_, parentRotationSeen_);
    if (rotationStale_ || !sameRotation) {
      worldRotation_ = childWorldRotation(p.worldRotation_, localRotation_);
      rotationStale_ = false;
    }
    if (offsetStale_ || !sameRotation || !sameBits(p.worldScale_, parentScaleSeen_)) {
      worldScale_ = p.worldScale_ * localScale_;
      offsetFromParent_ = childWorldOffset(p.worldRotation_, p.worldScale_, localPosition_);
      parentScaleSeen_ = p.worldScale_;
      offsetStale_ = false;
    }
    parentRotationSeen_ = p.worldRotation_;
    worldPosition_ = p.worldPosition_ + offsetFromParent_;
  } else {
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
    worldPosition_ = localPosition_;
    rotationStale_ = true;
    offsetStale_ = true;
  }
  dirty_ = false;
}

void Transform::setLocalPosition(Vec3 position) {
  if (sameBits(position, localPosition_)) return;
  localPosition_ = position;
  offsetStale_ = true;
  markDirty();
}

void Transform::setLocalRotation(Quat rotation) {
  const Quat normalized = glm::normalize(rotation);
  if (sameBits(normalized, localRotation_)) return;
  localRotation_ = normalized;
  rotationStale_ = true;
  markDirty();
}

void Transform::setLocalScale(Vec3 scale) {
  if (sameBits(scale, localScale_)) return;
  localScale_ = scale;
  offsetStale_ = true;
  markDirty();
}

Vec3 Transform::position() const {
  refresh();
  return worldPosition_;
}

Quat Transform::rotation() const {
  refresh();
  return worldRotation_;
}

Vec3 Transform::lossyScale() const {
  refresh();
  return worldScale_;
}

void Transform::setPosition(Vec3 position) {
  if (const SceneObject* parent = owner_->parent()) {
    setLocalPosition(parent->transform().inverseTransformPoint(position));
  } else {
    setLocalPosition(position);
  }
}

void Transform::setRotation(Quat rotation) {
  if (const SceneObject* parent = owner_->parent()) {
    setLocalRotation(glm::inverse(parent->transform().rotation()) * rotation);
  } else {
    setLocalRotation(rotation);
  }
}

void Transform::translate(Vec3 offset, Space space) {
  const Vec3 worldOffset = space == Space::Self ? rotation() * offset : offset;
  setPosition(position() + worldOffset);
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
  const Quat turn = axisAngleDegrees(axis, degrees);
  setPosition(point + turn * (position() - point));
  setRotation(turn * rotation());
}

void Transform::rotate(Vec3 axis, float degrees, Space space) {
  const Quat turn = axisAngleDegrees(axis, degrees);
  if (space == Space::Self) {
    setLocalRotation(localRotation_ * turn);
  } else {
    setRotation(turn * rotation());
  }
}

Vec3 Transform::transformPoint(Vec3 localPoint) const {
  refresh();
  return worldPosition_ + worldRotation_ * (worldScale_ * localPoint);
}

Vec3 Transform::inverseTransformPoint(Vec3 worldPoint) const {
  refresh();
  const Vec3 unrotated = glm::inverse(worldRotation_) * (worldPoint - worldPosition_);
  auto safeDivide = [](float value, float scale) { return scale != 0.0f ? value / scale : 0.0f; };
  return {safeDivide(unrotated.x, worldScale_.x), safeDivide(unrotated.y, worldScale_.y),
          safeDivide(unrotated.z, worldScale_.z)};
}

}  // namespace engine
