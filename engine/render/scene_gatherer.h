#pragma once
// Collects what a frame draws: the view camera (the first active one in scene order), every
// active ShapeMesh and ShapeSet piece as an instance of its kind's unit mesh (see shape_geometry.h), see-through
// shapes and particles apart for sorting, blobs apart unsorted, and the widgets in scene order. Inactive subtrees
// and objects waiting to be destroyed are left out whole.
//
// Nothing is found again that did not change: the drawable components are kept in a
// DrawableIndex until the scene's hierarchy or activity changes, and a shape whose object has
// not moved and whose look has not changed keeps last frame's instance, so a still vehicle of
// thousands of shapes costs a comparison per shape. `opaqueChanged` tells the renderer whether
// to upload again.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/drawable_index.h"
#include "engine/render/shape_mesh.h"
#include "engine/render/shape_set.h"

namespace engine {

class ParticleSystem;
class Transform;
class World;
class Widget;

/// Per-instance data of a shape, as the shape shader reads it (64 bytes).
struct ShapeInstance {
  float rotation[4];  ///< world rotation as a quaternion x, y, z, w
  float position[4];  ///< the shape's centre in world units; w: the capsule cap offset
  float scale[4];     ///< the unit mesh's scale; w: the rim light's strength
  float colour[4];    ///< RGBA
};

struct ViewCamera {
  Vec3 position{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
  CameraDef def{};
};

struct SeeThroughShape {
  ShapeKind kind = ShapeKind::Box;
  ShapeInstance instance{};
  float distance = 0;  ///< from the camera, for back-to-front order
};

inline constexpr std::size_t kShapeKindCount = 5;

struct GatheredScene {
  std::optional<ViewCamera> camera;
  /// Opaque instances per ShapeKind (indexed by the enum's value), in scene order.
  std::array<std::vector<ShapeInstance>, kShapeKindCount> opaque;
  /// Whether opaque[kind] differs from the previous gather's.
  std::array<bool, kShapeKindCount> opaqueChanged{};
  /// See-through shapes and particles, farthest first.
  std::vector<SeeThroughShape> seeThrough;
  /// Blobs (contact shadows), in scene order: they lie on opaque surfaces and are dark, so they
  /// blend alike in any order and are drawn before the see-through shapes.
  std::vector<ShapeInstance> shadows;
  /// Every widget under an active object, in scene order (a widget decides itself if it shows).
  std::vector<Widget*> widgets;
};

/// The instance of a shape of `def` on an object placed at (position, rotation, scale).
ShapeInstance shapeInstance(const ShapeMeshDef& def, Vec3 position, Quat rotation, Vec3 scale);
/// The instance of a shape of `def` on the object of `transform`, or, given `part`, of that piece
/// of the object's ShapeSet.
ShapeInstance shapeInstance(const ShapeMeshDef& def, const Transform& transform, const ShapePart* part = nullptr);

class SceneGatherer {
 public:
  /// Fills `out` from `world`'s scene (main thread, after the frame's ticks). Pass the same
  /// `out` each frame: its opaque instances are kept where nothing changed.
  void gather(World& world, GatheredScene& out);

 private:
  enum class Use : std::uint8_t { Unseen, Hidden, Opaque, SeeThrough };
  /// A shape of the index as the last gather saw it, and where its instance went.
  struct SeenShape {
    const ShapeMeshDef* look = nullptr;
    const Transform* transform = nullptr;
    const ShapePart* part = nullptr;  ///< null for a ShapeMesh
    std::uint64_t transformVersion = 0;
    ShapeMeshDef def{};
    Use use = Use::Unseen;
    std::uint32_t slot = 0;  ///< index in opaque[kind] while Opaque
  };
  bool updateShapes(bool relayout, GatheredScene& out);
  void layOutOpaque(GatheredScene& out);

  DrawableIndex index_;
  const GatheredScene* lastOut_ = nullptr;
  std::vector<SeenShape> shapes_;
  std::vector<const SeenShape*> seeThrough_;
  std::vector<const ParticleSystem*> emitters_;
};

}  // namespace engine
