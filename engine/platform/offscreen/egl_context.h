#pragma once

#include <EGL/egl.h>

#include <string>

#include "engine/render/gl_program.h"

namespace engine {

/// A GL context without a window, made current on the calling thread: Mesa's surfaceless
/// platform where it exists (no display server needed; llvmpipe without a GPU), else the
/// default display with a small pbuffer. GL ES 3.0 normally; GL 3.3 core on request, to check
/// that the renderer's shaders run on both.
class EglContext {
 public:
  /// Throws std::runtime_error when no context of `flavour` can be made.
  explicit EglContext(GlFlavour flavour = GlFlavour::Es3);
  EglContext(const EglContext&) = delete;
  EglContext& operator=(const EglContext&) = delete;
  ~EglContext();

  GlFlavour flavour() const { return flavour_; }
  /// GL_RENDERER of the context, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
  const std::string& rendererName() const { return rendererName_; }

 private:
  bool tryDisplay(EGLDisplay display, bool surfaceless);

  GlFlavour flavour_;
  EGLDisplay display_ = EGL_NO_DISPLAY;
  EGLContext context_ = EGL_NO_CONTEXT;
  EGLSurface surface_ = EGL_NO_SURFACE;
  std::string rendererName_;
};

}  // namespace engine
