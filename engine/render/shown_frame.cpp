/*
 * Tells whether a new frame would repeat the last picture by comparing its inputs with the copies
 * keep() took. Opaque instances are not copied: the scene's own change flags answer for them, so
 * same() depends on gathers being compared in sequence. Until keep() has run, or after forget(),
 * no frame counts as the same.
 */
#include "engine/render/shown_frame.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// Compared as bytes: neither holds padding.
static_assert(sizeof(SeeThroughShape) == sizeof(ShapeKind) + sizeof(ShapeInstance) + sizeof(float));
static_assert(sizeof(CanvasVertex) == 2 * sizeof(Vec2) + sizeof(std::uint32_t));

template <class T>
bool sameBytes(const std::vector<T>& a, const std::vector<T>& b) {
  // The empty test keeps memcmp from being handed null pointers. Comparing bytes tells 0 from -0,
  // which costs at most a needless redraw.
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

bool sameCamera(const std::optional<ViewCamera>& a, const std::optional<ViewCamera>& b) {
  if (a.has_value() != b.has_value()) return false;
  // Two frames without a camera match.
  if (!a) return true;
  return a->position == b->position && a->rotation == b->rotation &&
         a->def.fieldOfViewDegrees == b->def.fieldOfViewDegrees && a->def.nearPlane == b->def.nearPlane &&
         a->def.farPlane == b->def.farPlane;
}

}  // namespace

bool ShownFrame::same(const GatheredScene& scene, const std::vector<CanvasVertex>& canvas, Vec2 targetSizePx) const {
  if (!kept_ || targetSizePx != targetSizePx_) return false;
  // One raised flag is enough to force a redraw, before the longer comparisons.
  if (std::any_of(scene.opaqueChanged.begin(), scene.opaqueChanged.end(), [](bool changed) { return changed; })) {
    return false;
  }
  return sameCamera(scene.camera, camera_) && sameBytes(scene.seeThrough, seeThrough_) &&
         sameBytes(scene.shadows, shadows_) && sameBytes(canvas, canvas_);
}

void ShownFrame::keep(const GatheredScene& scene, const std::vector<CanvasVertex>& canvas, Vec2 targetSizePx) {
  kept_ = true;
  targetSizePx_ = targetSizePx;
  camera_ = scene.camera;
  seeThrough_ = scene.seeThrough;
  shadows_ = scene.shadows;
  canvas_ = canvas;
}

}  // namespace engine
