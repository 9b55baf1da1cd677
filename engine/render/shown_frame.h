#pragma once
// What the picture on screen was drawn from, kept so that a frame made of the same things is
// not drawn again. A picture is a function of the target's size, the view camera, the opaque
// and see-through instances and the 2D layer's vertices (the shaders, meshes, lights and font
// atlas never change for a renderer), so equal inputs give an equal picture.

#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/canvas_2d.h"
#include "engine/render/scene_gatherer.h"

namespace engine {

class ShownFrame {
 public:
  /// Whether `scene` and `canvas` at `targetSizePx` would draw the picture kept last. `scene`
  /// comes from the gather after the one kept, or after frames found the same (its
  /// opaqueChanged then says whether anything opaque moved since the picture).
  bool same(const GatheredScene& scene, const std::vector<CanvasVertex>& canvas, Vec2 targetSizePx) const;
  /// Keeps what the picture just drawn was made of.
  void keep(const GatheredScene& scene, const std::vector<CanvasVertex>& canvas, Vec2 targetSizePx);
  /// Forgets the picture: the next frame is drawn whatever it holds.
  void forget() { kept_ = false; }

 private:
  bool kept_ = false;
  Vec2 targetSizePx_{0, 0};
  std::optional<ViewCamera> camera_;
  std::vector<SeeThroughShape> seeThrough_;
  std::vector<ShapeInstance> shadows_;
  std::vector<CanvasVertex> canvas_;
};

}  // namespace engine
