/*
 * Gets a current GL context with no window by trying one display after another. An attempt walks
 * through initialise, config, API, context, surface and make-current, and undoes its own steps
 * when one fails, so the members are set only by the attempt that succeeds. The constructor throws
 * when none does, and the destructor releases what that attempt left.
 */
#include "engine/platform/offscreen/egl_context.h"

#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <cstring>
#include <stdexcept>

namespace engine {

bool EglContext::tryDisplay(EGLDisplay display, bool surfaceless) {
  if (display == EGL_NO_DISPLAY) return false;
  EGLint major = 0, minor = 0;
  if (eglInitialize(display, &major, &minor) != EGL_TRUE) return false;
  const char* extensions = eglQueryString(display, EGL_EXTENSIONS);
  // Without a surface the context can be made current only if the display has this extension.
  if (surfaceless && (!extensions || !std::strstr(extensions, "EGL_KHR_surfaceless_context"))) {
    eglTerminate(display);
    return false;
  }
  const bool es = flavour_ == GlFlavour::Es3;
  // Surfaceless asks for no surface type at all, as a mask of 0 matches any config. The colour
  // sizes are minimums, not exact values.
  const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                     surfaceless ? 0 : EGL_PBUFFER_BIT,
                                     EGL_RENDERABLE_TYPE,
                                     es ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT,
                                     EGL_RED_SIZE,
                                     8,
                                     EGL_GREEN_SIZE,
                                     8,
                                     EGL_BLUE_SIZE,
                                     8,
                                     EGL_ALPHA_SIZE,
                                     8,
                                     EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  // eglChooseConfig also succeeds when nothing matches, so the count decides. The API must be
  // bound before eglCreateContext, which makes a context for whichever API is bound.
  if (eglChooseConfig(display, configAttributes, &config, 1, &count) != EGL_TRUE || count < 1 ||
      eglBindAPI(es ? EGL_OPENGL_ES_API : EGL_OPENGL_API) != EGL_TRUE) {
    eglTerminate(display);
    return false;
  }
  const EGLint esAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
  const EGLint coreAttributes[] = {
      EGL_CONTEXT_MAJOR_VERSION,           3,       EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
      EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
  const EGLint* contextAttributes = es ? esAttributes : coreAttributes;
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
  if (context == EGL_NO_CONTEXT) {
    eglTerminate(display);
    return false;
  }
  EGLSurface surface = EGL_NO_SURFACE;
  if (!surfaceless) {
    const EGLint pbufferAttributes[] = {EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_NONE};
    surface = eglCreatePbufferSurface(display, config, pbufferAttributes);
  }
  // Surfaceless passes EGL_NO_SURFACE for both draw and read; a missing surface is a failure only
  // on the pbuffer path.
  if ((!surfaceless && surface == EGL_NO_SURFACE) || eglMakeCurrent(display, surface, surface, context) != EGL_TRUE) {
    if (surface != EGL_NO_SURFACE) eglDestroySurface(display, surface);
    eglDestroyContext(display, context);
    eglTerminate(display);
    return false;
  }
  display_ = display;
  context_ = context;
  surface_ = surface;
  return true;
}

EglContext::EglContext(GlFlavour flavour) : flavour_(flavour) {
  // The second display is touched only if the first attempt fails. An unsupported platform comes
  // back as EGL_NO_DISPLAY, which tryDisplay turns down.
  const bool made =
      tryDisplay(eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr), true) ||
      tryDisplay(eglGetDisplay(EGL_DEFAULT_DISPLAY), false);
  if (!made) {
    throw std::runtime_error(flavour == GlFlavour::Es3 ? "no offscreen GL ES 3.0 context (EGL) is available"
                                                       : "no offscreen GL 3.3 core context (EGL) is available");
  }
  // Needs the context current; a null answer leaves the name empty.
  if (const auto* name = glGetString(GL_RENDERER)) rendererName_ = reinterpret_cast<const char*>(name);
}

EglContext::~EglContext() {
  // Released first, because EGL puts off destroying a context or surface while it is current.
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (surface_ != EGL_NO_SURFACE) eglDestroySurface(display_, surface_);
  eglDestroyContext(display_, context_);
  // The display stays initialised: EGL displays are shared by the process, and terminating
  // one unloads the driver, which leaves its few lifetime allocations without a name.
}

}  // namespace engine
