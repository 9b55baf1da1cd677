/*
 * Draws into offscreen storage and hands the result back as a top-down RGBA image. Two
 * framebuffers share the work: the draw one has colour and depth, possibly multisampled, and the
 * resolve one has single-sample colour only, because glReadPixels cannot read multisampled
 * storage. read() blits the first into the second, copies the pixels out and flips the rows. Both
 * the constructor and read() end with the draw framebuffer bound, so drawing can follow either
 * without bind().
 */
#include "engine/render/gl_render_target.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace engine {

GlRenderTarget::GlRenderTarget(int widthPx, int heightPx, int samples)
    : width_(widthPx), height_(heightPx), samples_(samples) {
  if (widthPx <= 0 || heightPx <= 0) throw std::invalid_argument("a render target needs a positive size");
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // Asking for more than GL_MAX_SAMPLES is a GL error, so 8 on a context that offers 4 becomes 4,
  // and a negative count becomes 0.
  samples_ = std::clamp(samples, 0, static_cast<int>(maxSamples));
  if (samples_ == 1) samples_ = 0;

  glGenRenderbuffers(1, &colour_);
  glBindRenderbuffer(GL_RENDERBUFFER, colour_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width_, height_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  // Depth takes the same sample count as colour; attachments that differ in it make the
  // framebuffer incomplete.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width_, height_);
  glGenFramebuffers(1, &drawFramebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    throw std::runtime_error("the offscreen framebuffer is incomplete");
  }

  glGenRenderbuffers(1, &resolved_);
  glBindRenderbuffer(GL_RENDERBUFFER, resolved_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
  glGenFramebuffers(1, &resolveFramebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolved_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    throw std::runtime_error("the resolve framebuffer is incomplete");
  }
  glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
}

GlRenderTarget::~GlRenderTarget() {
  glDeleteFramebuffers(1, &drawFramebuffer_);
  glDeleteFramebuffers(1, &resolveFramebuffer_);
  glDeleteRenderbuffers(1, &colour_);
  glDeleteRenderbuffers(1, &depth_);
  glDeleteRenderbuffers(1, &resolved_);
}

void GlRenderTarget::bind() const { glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_); }

PixelImage GlRenderTarget::read() const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
  // The blit averages the samples of each pixel. Source and destination rectangles are identical
  // because a multisampled blit may not scale.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer_);
  PixelImage image{.width = width_, .height = height_,
                   .rgba = std::vector<std::uint8_t>(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4)};
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  // GL's rows run from the bottom.
  const std::size_t row = static_cast<std::size_t>(width_) * 4;
  std::vector<std::uint8_t> swap(row);
  // Row y trades places with row height - 1 - y, up to the middle: with 5 rows, 0 swaps with 4 and
  // 1 with 3, while row 2 stays.
  for (int y = 0; y < height_ / 2; ++y) {
    std::uint8_t* a = image.rgba.data() + static_cast<std::size_t>(y) * row;
    std::uint8_t* b = image.rgba.data() + static_cast<std::size_t>(height_ - 1 - y) * row;
    std::memcpy(swap.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, swap.data(), row);
  }
  bind();
  return image;
}

}  // namespace engine
