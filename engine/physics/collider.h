#pragma once
// Colliders give scene objects a shape for contacts. A collider is a trigger (it reports
// overlaps) or solid (it reports the first touch of another solid, and takes part in trigger
// contacts of others). Contacts are only sought between pairs where at least one collider
// belongs to a moving body: a Body component on the collider's object or its nearest
// ancestor that has one. Colliders of one body never touch each other. An inactive or
// disabled collider takes part in nothing.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/shapes.h"

namespace engine {

/// Marks an object as a moving body: it and the colliders below it are tested against
/// every other collider after each physics step.
class Body : public Component {
 public:
  ~Body() override;
  std::uint32_t groupId() const { return groupId_; }

 protected:
  void onCreate() override;

 private:
  std::uint32_t groupId_ = 0;
};

enum class Axis { X, Y, Z };

class Collider : public Component {
 public:
  ~Collider() override;

  bool trigger() const { return trigger_; }
  void setTrigger(bool trigger) { trigger_ = trigger; }
  /// Offset of the shape's centre in the object's frame.
  Vec3 center() const { return center_; }
  void setCenter(Vec3 center);

  /// The shape in world space, from the object's current placement and scale.
  virtual Shape worldShape() const = 0;
  /// Stable while the collider lives; 0 before it is live in a scene.
  std::uint32_t id() const { return id_; }
  /// Changes whenever the shape's own parameters change (not its placement).
  std::uint32_t shapeVersion() const { return shapeVersion_; }

 protected:
  Collider(Vec3 center, bool trigger) : center_(center), trigger_(trigger) {}
  void onCreate() override;
  /// Tell the physics world, which only looks again at colliders that changed.
  void onEnable() override;
  void onDisable() override;
  void shapeChanged();

 private:
  friend class PhysicsWorld;
  Vec3 center_;
  bool trigger_;
  std::uint32_t id_ = 0;
  std::uint32_t shapeVersion_ = 0;
};

struct SphereColliderDef {
  Vec3 center{0, 0, 0};
  float radius = 0.5f;
  bool trigger = false;
};

class SphereCollider final : public Collider {
 public:
  explicit SphereCollider(const SphereColliderDef& def = {});
  float radius() const { return radius_; }
  void setRadius(float radius);
  /// Scaled by the largest of the object's absolute scales.
  Shape worldShape() const override;

 private:
  float radius_;
};

struct BoxColliderDef {
  Vec3 center{0, 0, 0};
  Vec3 size{1, 1, 1};  ///< full edge lengths in the object's frame
  bool trigger = false;
};

class BoxCollider final : public Collider {
 public:
  explicit BoxCollider(const BoxColliderDef& def = {});
  Vec3 size() const { return size_; }
  void setSize(Vec3 size);
  Shape worldShape() const override;

 private:
  Vec3 size_;
};

struct CapsuleColliderDef {
  Vec3 center{0, 0, 0};
  float radius = 0.5f;
  float height = 2.0f;  ///< end to end, caps included; never less than the diameter
  Axis direction = Axis::Y;
  bool trigger = false;
};

class CapsuleCollider final : public Collider {
 public:
  explicit CapsuleCollider(const CapsuleColliderDef& def = {});
  float radius() const { return radius_; }
  float height() const { return height_; }
  Axis direction() const { return direction_; }
  Shape worldShape() const override;

 private:
  float radius_;
  float height_;
  Axis direction_;
};

}  // namespace engine
