#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class SceneObject;

/// Which frame an offset is given in.
enum class Space { Self, World };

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

  /// Changes whenever the world placement of this object may have changed.
  std::uint64_t version() const { return version_; }

 private:
  friend class SceneObject;
  friend class World;
  void markDirty();
  void refresh() const;

  SceneObject* owner_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};

  mutable bool dirty_ = true;
  mutable Vec3 worldPosition_{0, 0, 0};
  mutable Quat worldRotation_{1, 0, 0, 0};
  mutable Vec3 worldScale_{1, 1, 1};
  std::uint64_t version_ = 0;
};

}  // namespace engine
