#pragma once
// The components a frame draws, found once and kept between frames: the first enabled Camera,
// and every enabled ShapeMesh, ShapeSet piece, Widget and ParticleSystem on a live object
// (active, not waiting to be destroyed, under live parents), each in scene order. A set's pieces
// take the places in that order of the child objects they stand for (see shape_set.h).
//
// The lists are found again only when the world's hierarchy, activity or components version
// has moved on, or when they were made from another world, so a still scene of thousands of
// objects costs a few comparisons a frame. That holds because every change of scene order or of
// what is live moves one of those versions: adopting and reparenting objects, destroying them,
// setting an object active or a component enabled, attaching a component, and adding a piece to
// a set.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/handle.h"

namespace engine {

class Camera;
class ParticleSystem;
class SceneObject;
class ShapeMesh;
class ShapeSet;
class Transform;
class Widget;
class World;
struct ShapeMeshDef;
struct ShapePart;

/// A shape to draw: an object's ShapeMesh, or one piece of an object's ShapeSet.
struct IndexedShape {
  const ShapeMeshDef* look = nullptr;    ///< read each frame: a change of look shows
  const Transform* transform = nullptr;  ///< the object's
  const ShapePart* part = nullptr;       ///< the piece's place in the object's frame; null for a ShapeMesh
};

class DrawableIndex {
 public:
  /// Brings the lists up to date with `world` (main thread, between frames); true when they
  /// were found again. The pointers stay valid until the next refresh.
  bool refresh(World& world);

  /// Null when no enabled camera is live.
  const Camera* camera() const { return camera_; }
  const std::vector<IndexedShape>& shapes() const { return shapes_; }
  const std::vector<Widget*>& widgets() const { return widgets_; }
  const std::vector<const ParticleSystem*>& emitters() const { return emitters_; }

 private:
  /// An object to walk, or the pieces [from, to) of a set.
  struct Visit {
    SceneObject* object = nullptr;
    const ShapeSet* set = nullptr;
    std::uint32_t from = 0;
    std::uint32_t to = 0;
  };
  bool current(const World& world) const;
  void find(World& world);
  /// Puts `o`'s children and its sets' pieces on the stack, so that they come off in scene order.
  void pushChildrenAndPieces(SceneObject& o);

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
  std::vector<IndexedShape> shapes_;
  std::vector<Widget*> widgets_;
  std::vector<const ParticleSystem*> emitters_;
  std::vector<Visit> stack_;
  /// The enabled sets of the object being walked, each with how many of its pieces are not yet
  /// on the stack.
  std::vector<std::pair<const ShapeSet*, std::uint32_t>> sets_;
};

}  // namespace engine
