#pragma once
// What an object looks like: one simple solid (box, cylinder, sphere or capsule) with a colour,
// drawn lit and flat-shaded at the object's placement, or a blob: a soft round shadow. Content
// builds its models from these.

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/core/math.h"
#include "engine/ui/colour.h"

namespace engine {

/// Blob: a flat disc in the x-z plane, seen from above, full colour at its centre fading to
/// nothing at its rim (a contact shadow); always drawn see-through, whatever its alpha.
enum class ShapeKind { Box, Cylinder, Sphere, Capsule, Blob };

struct ShapeMeshDef {
  ShapeKind kind = ShapeKind::Box;
  Vec3 center{0, 0, 0};  ///< offset in the object's frame
  Vec3 size{1, 1, 1};    ///< full extents in the object's frame; cylinders and capsules stand along y
  /// Alpha below 1 draws it see-through (wind, spray, effects); channels above 1 stay bright
  /// in shade, as a lamp does.
  Colour colour{1, 1, 1, 1};
  float rim = 0;  ///< 0 to 1: how brightly its outline lights where it turns away from the camera
};

class ShapeMesh final : public Component {
 public:
  static constexpr char kFamilyTag = 0;
  /// Every ShapeMesh's family: a scan of components finds meshes without a cast.
  static constexpr const void* kFamily = &kFamilyTag;

  explicit ShapeMesh(const ShapeMeshDef& def = {}) : def_(def) { setFamily(kFamily); }

  const ShapeMeshDef& def() const { return def_; }
  ShapeKind kind() const { return def_.kind; }
  Vec3 center() const { return def_.center; }
  Vec3 size() const { return def_.size; }
  Colour colour() const { return def_.colour; }
  void setColour(Colour colour) { def_.colour = colour; }
  float rim() const { return def_.rim; }
  void setRim(float rim) { def_.rim = rim; }

 protected:
  /// A shape added to a live object is drawn from then on (see drawable_index.h).

 private:
  ShapeMeshDef def_;
};

}  // namespace engine
