// The floor of a window's start: what any SDL2 + GL ES 3 program pays to show one frame. Opens
// a window as the game's desktop backend asks for it (540x960 points, resizable, high-DPI aware,
// GL ES 3.0, double-buffered, 24-bit depth), clears it, swaps once and exits, printing its peak
// resident memory:
//   peak_rss_kib=N
// A window needs no multisampling to show a frame, so the floor asks for none; --samples N asks
// for N samples (falling back to none), to price them on a given driver.
// SDL is opened at run time, as SDL opens the GL driver, so that this program links no graphics
// library (only the platform backends may); it still pays for loading every library it uses.

#include <GLES3/gl3.h>
#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

struct Sdl {
  decltype(&SDL_SetHint) setHint;
  decltype(&SDL_InitSubSystem) initSubSystem;
  decltype(&SDL_QuitSubSystem) quitSubSystem;
  decltype(&SDL_GetError) getError;
  decltype(&SDL_GL_ResetAttributes) resetAttributes;
  decltype(&SDL_GL_SetAttribute) setAttribute;
  decltype(&SDL_CreateWindow) createWindow;
  decltype(&SDL_DestroyWindow) destroyWindow;
  decltype(&SDL_GL_CreateContext) createContext;
  decltype(&SDL_GL_DeleteContext) deleteContext;
  decltype(&SDL_GL_MakeCurrent) makeCurrent;
  decltype(&SDL_GL_SetSwapInterval) setSwapInterval;
  decltype(&SDL_GL_GetProcAddress) getProcAddress;
  decltype(&SDL_GL_SwapWindow) swapWindow;
};

template <typename F>
bool resolve(F& f, const char* name) {
  // The global scope, so that a preloaded stand-in of any of these is the one called.
  f = reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
  if (!f) std::fprintf(stderr, "floor_window: SDL has no %s\n", name);
  return f != nullptr;
}

bool loadSdl(Sdl& sdl) {
  if (!dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_GLOBAL)) {
    std::fprintf(stderr, "floor_window: %s\n", dlerror());
    return false;
  }
  return resolve(sdl.setHint, "SDL_SetHint") && resolve(sdl.initSubSystem, "SDL_InitSubSystem") &&
         resolve(sdl.quitSubSystem, "SDL_QuitSubSystem") && resolve(sdl.getError, "SDL_GetError") &&
         resolve(sdl.resetAttributes, "SDL_GL_ResetAttributes") && resolve(sdl.setAttribute, "SDL_GL_SetAttribute") &&
         resolve(sdl.createWindow, "SDL_CreateWindow") && resolve(sdl.destroyWindow, "SDL_DestroyWindow") &&
         resolve(sdl.createContext, "SDL_GL_CreateContext") && resolve(sdl.deleteContext, "SDL_GL_DeleteContext") &&
         resolve(sdl.makeCurrent, "SDL_GL_MakeCurrent") && resolve(sdl.setSwapInterval, "SDL_GL_SetSwapInterval") &&
         resolve(sdl.getProcAddress, "SDL_GL_GetProcAddress") && resolve(sdl.swapWindow, "SDL_GL_SwapWindow");
}

struct Window {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
};

Window open(const Sdl& sdl, int samples) {
  sdl.resetAttributes();
  sdl.setAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  sdl.setAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  sdl.setAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  sdl.setAttribute(SDL_GL_DOUBLEBUFFER, 1);
  sdl.setAttribute(SDL_GL_DEPTH_SIZE, 24);
  sdl.setAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  sdl.setAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
  Window w;
  w.window = sdl.createWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w.window) return w;
  w.context = sdl.createContext(w.window);
  if (!w.context || sdl.makeCurrent(w.window, w.context) != 0) {
    if (w.context) sdl.deleteContext(w.context);
    sdl.destroyWindow(w.window);
    return {};
  }
  return w;
}

long peakRssKib() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  int samples = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--samples") == 0 && i + 1 < argc) {
      samples = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: floor_window [--samples N]\n");
      return 2;
    }
  }
  Sdl sdl{};
  if (!loadSdl(sdl)) return 1;
  const Uint32 subsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER;
  sdl.setHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  if (sdl.initSubSystem(subsystems) != 0) {
    std::fprintf(stderr, "floor_window: SDL has no video: %s\n", sdl.getError());
    return 1;
  }
  Window w = open(sdl, samples);
  if (!w.window && samples > 0) w = open(sdl, 0);
  if (!w.window) {
    std::fprintf(stderr, "floor_window: no GL ES 3.0 context: %s\n", sdl.getError());
    return 1;
  }
  sdl.setSwapInterval(1);
  const auto clearColor = reinterpret_cast<decltype(&glClearColor)>(sdl.getProcAddress("glClearColor"));
  const auto clear = reinterpret_cast<decltype(&glClear)>(sdl.getProcAddress("glClear"));
  clearColor(0.55f, 0.78f, 0.93f, 1.0f);
  clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  sdl.swapWindow(w.window);
  std::printf("peak_rss_kib=%ld\n", peakRssKib());
  sdl.deleteContext(w.context);
  sdl.destroyWindow(w.window);
  sdl.quitSubSystem(subsystems);
  return 0;
}
