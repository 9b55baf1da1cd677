#pragma once
// The components a frame draws, found once and kept between frames: the first enabled Camera,
// and every enabled ShapeMesh, Widget and ParticleSystem on a live object (active, not waiting
// to be destroyed, under live parents), each in scene order.
//
// The lists are found again only when the world's hierarchy, activity or components version
// has moved on, or when they were made from another world, so a still scene of thousands of
// objects costs a few comparisons a frame. That holds because every change of scene order or of
// what is live moves one of those versions: adopting and reparenting objects, destroying them,
// setting an object active or a component enabled, and attaching a component.

#include <cstdint>
#include <vector>

#include "engine/core/handle.h"

namespace engine {

class Camera;
class ParticleSystem;
class SceneObject;
class ShapeMesh;
class Widget;
class World;

class DrawableIndex {
 public:
  /// Brings the lists up to date with `world` (main thread, between frames); true when they
  /// were found again. The pointers stay valid until the next refresh.
  bool refresh(World& world);

  /// Null when no enabled camera is live.
  const Camera* camera() const { return camera_; }
  const std::vector<const ShapeMesh*>& shapes() const { return shapes_; }
  const std::vector<Widget*>& widgets() const { return widgets_; }
  const std::vector<const ParticleSystem*>& emitters() const { return emitters_; }

 private:
  bool current(const World& world) const;
  void find(World& world);

  const World* world_ = nullptr;
  std::uint64_t hierarchyVersion_ = 0;
  std::uint64_t activityVersion_ = 0;
  std::uint64_t componentsVersion_ = 0;
  /// The world's first root when the lists were found: reads empty once that world's scene
  /// is gone, so a new world at the same address is never taken for the old one.
  ObjectHandle firstRoot_;
  bool hadRoots_ = false;
  bool found_ = false;

  const Camera* camera_ = nullptr;
  std::vector<const ShapeMesh*> shapes_;
  std::vector<Widget*> widgets_;
  std::vector<const ParticleSystem*> emitters_;
  std::vector<SceneObject*> stack_;
};

}  // namespace engine
