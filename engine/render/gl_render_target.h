#pragma once

#include <GLES3/gl3.h>

#include "engine/core/math.h"
#include "engine/render/pixel_image.h"

namespace engine {

/// An offscreen framebuffer to draw into (multisampled when the context allows) and read back.
/// A GL context must be current for its whole life.
class GlRenderTarget {
 public:
  /// `samples` is clamped to what the context offers; 0 or 1 draws without multisampling.
  GlRenderTarget(int widthPx, int heightPx, int samples = 4);
  GlRenderTarget(const GlRenderTarget&) = delete;
  GlRenderTarget& operator=(const GlRenderTarget&) = delete;
  ~GlRenderTarget();

  /// Binds it for drawing.
  void bind() const;
  /// Resolves the samples and reads the picture back.
  PixelImage read() const;
  Vec2 sizePx() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  int samples() const { return samples_; }

 private:
  int width_, height_, samples_;
  GLuint drawFramebuffer_ = 0, colour_ = 0, depth_ = 0;
  GLuint resolveFramebuffer_ = 0, resolved_ = 0;
};

}  // namespace engine
