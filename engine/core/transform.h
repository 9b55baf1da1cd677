#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class SceneObject;

/// The world rotation of a child turned `localRotation` (unit length) under a parent whose world
/// rotation is `parentRotation`, exactly as the child's Transform derives it.
inline Quat childWorldRotation(Quat parentRotation, Quat localRotation) {
  return glm::normalize(parentRotation * localRotation);
}
/// The offset from its parent's world position of a child at `localPosition`, in world axes,
/// exactly as the child's Transform derives it.
inline Vec3 childWorldOffset(Quat parentRotation, Vec3 parentScale, Vec3 localPosition) {
  return parentRotation * (parentScale * localPosition);
}

/// Which frame an offset is given in.
enum class Space { Self, World };

/// Hears when the world placement of a transform it watches may have changed. It is told once
/// each time the placement goes from read to unread: after a notice, further changes stay silent
/// until something reads the placement again (position(), rotation(), transformPoint() and the
/// like). A watcher that reads the placement of what it was told about therefore hears of every
/// later change. Notices come from inside transform setters and reparenting; a watcher must only
/// take note (no scene changes, no reads of other transforms).
class TransformWatcher {
 public:
  virtual void placementMayHaveChanged(std::uint32_t token) = 0;

 protected:
  ~TransformWatcher() = default;
};

/// Placement of a scene object relative to its parent (or the world, at the root). World
/// values are derived from the parents and cached; every setter keeps children in place
/// relative to this object.
class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void setLocalPosition(Vec3 position);
  void setLocalRotation(Quat rotation);
  void setLocalScale(Vec3 scale);

  Vec3 position() const;
  Quat rotation() const;
  /// The product of the scales down the hierarchy (exact without rotated non-uniform parents).
  Vec3 lossyScale() const;
  void setPosition(Vec3 position);
  void setRotation(Quat rotation);

  Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
  Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
  Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }

  /// Moves by `offset`: along the object's own axes for Space::Self (rotation only, scale
  /// plays no part), or in world axes.
  void translate(Vec3 offset, Space space = Space::Self);
  /// Turns the object about `axis` (world axes) through `point` by `degrees`: its position
  /// goes round the point and its orientation turns with it.
  void rotateAround(Vec3 point, Vec3 axis, float degrees);
  /// Turns the object about its own `axis` by `degrees`.
  void rotate(Vec3 axis, float degrees, Space space = Space::Self);

  /// A point given in this object's frame, in world coordinates (scale included).
  Vec3 transformPoint(Vec3 localPoint) const;
  Vec3 inverseTransformPoint(Vec3 worldPoint) const;

  /// Changes whenever the world placement of this object may have changed. (It may stay put
  /// while nobody reads the placement: a change that follows an unread one needs no new number.)
  std::uint64_t version() const { return version_; }

  /// One watcher at a time (the physics world, for objects with colliders); `token` comes back
  /// with each notice. watch(nullptr, 0) stops watching.
  void watch(TransformWatcher* watcher, std::uint32_t token) {
    watcher_ = watcher;
    watchToken_ = token;
  }
  TransformWatcher* watcher() const { return watcher_; }
  std::uint32_t watchToken() const { return watchToken_; }

 private:
  friend class SceneObject;
  friend class World;
  /// The placement of this object and everything below it may have changed (a setter, or a new
  /// parent). Also notices a change of parent and tells the physics world, which re-checks the
  /// body the colliders below belong to.
  void markDirty();
  /// Marks this subtree unread. A transform that is unread already has an unread subtree (a
  /// placement is only read after its parent's), so the walk stops there; so does it below a
  /// transform none of whose children was read since it was last marked.
  void markSubtreeDirty();
  void parentChanged();
  void refresh() const {
    if (dirty_) recompute();
  }
  void recompute() const;

  SceneObject* owner_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};

  mutable bool dirty_ = true;
  mutable bool childRead_ = false;  ///< a child's placement was read since this one was last marked unread
  mutable Vec3 worldPosition_{0, 0, 0};
  mutable Quat worldRotation_{1, 0, 0, 0};
  mutable Vec3 worldScale_{1, 1, 1};
  // What the last recompute under a parent took from it, and what it made of that: a recompute
  // that finds the same parent rotation (and scale) bits and an unchanged local part keeps its
  // result, which those bits alone decide.
  mutable Quat parentRotationSeen_{1, 0, 0, 0};
  mutable Vec3 parentScaleSeen_{1, 1, 1};
  mutable Vec3 offsetFromParent_{0, 0, 0};  ///< localPosition_ scaled and turned by the parent, in world axes
  mutable bool rotationStale_ = true;       ///< worldRotation_ is not yet of localRotation_ under a parent
  mutable bool offsetStale_ = true;         ///< offsetFromParent_ is not yet of localPosition_
  std::uint64_t version_ = 0;
  TransformWatcher* watcher_ = nullptr;
  std::uint32_t watchToken_ = 0;
  const SceneObject* parentSeen_ = nullptr;  ///< the parent as of the last markDirty
};

}  // namespace engine
