#include "engine/core/transform.h"

#include "engine/core/scene_object.h"

namespace engine {

void Transform::markDirty() {
  dirty_ = true;
  ++version_;
  for (std::size_t i = 0; i < owner_->childCount(); ++i) owner_->child(i)->transform_.markDirty();
}

void Transform::refresh() const {
  if (!dirty_) return;
  if (const SceneObject* parent = owner_->parent()) {
    const Transform& p = parent->transform();
    p.refresh();
    worldRotation_ = glm::normalize(p.worldRotation_ * localRotation_);
    worldScale_ = p.worldScale_ * localScale_;
    worldPosition_ = p.worldPosition_ + p.worldRotation_ * (p.worldScale_ * localPosition_);
  } else {
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
    worldPosition_ = localPosition_;
  }
  dirty_ = false;
}

void Transform::setLocalPosition(Vec3 position) {
  localPosition_ = position;
  markDirty();
}

void Transform::setLocalRotation(Quat rotation) {
  localRotation_ = glm::normalize(rotation);
  markDirty();
}

void Transform::setLocalScale(Vec3 scale) {
  localScale_ = scale;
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
