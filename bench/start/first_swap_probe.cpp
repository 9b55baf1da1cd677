// Preloaded into a window program (LD_PRELOAD) to tell a launcher when the first frame reached
// the screen. Stands in for SDL_GL_SwapWindow: after the real swap of the first frame it writes
// the CLOCK_MONOTONIC time in nanoseconds, as 8 bytes, to the file descriptor named by
// FIRST_SWAP_FD; with FIRST_SWAP_EXIT=1 the process then ends at once (exit status 0), so that
// its peak memory is the one of its first frame. Later swaps pass through untouched.

#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

using SwapWindow = void (*)(void*);

SwapWindow realSwapWindow() {
  if (auto next = reinterpret_cast<SwapWindow>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"))) return next;
  // A program that opened SDL itself: ask the library it loaded.
  void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
  return sdl ? reinterpret_cast<SwapWindow>(dlsym(sdl, "SDL_GL_SwapWindow")) : nullptr;
}

void reportFirstSwap() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const std::int64_t ns = std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
  if (const char* fd = std::getenv("FIRST_SWAP_FD")) {
    const ssize_t written = write(std::atoi(fd), &ns, sizeof ns);
    (void)written;
  }
  const char* exitNow = std::getenv("FIRST_SWAP_EXIT");
  if (exitNow && std::strcmp(exitNow, "1") == 0) _exit(0);
}

std::atomic<bool> swapped{false};

}  // namespace

extern "C" __attribute__((visibility("default"))) void SDL_GL_SwapWindow(void* window) {
  static const SwapWindow real = realSwapWindow();
  if (!real) _exit(70);
  real(window);
  if (!swapped.exchange(true)) reportFirstSwap();
}
