#include "engine/audio/openal/quiet_sound_libraries.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>

#include <cstdlib>
#endif

namespace engine {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)

namespace {

// ALSA's snd_lib_error_handler_t and snd_lib_error_set_handler, looked up at run time so that
// nothing links ALSA: OpenAL Soft itself loads it only where it is installed.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

extern "C" void dropAlsaError(const char* /*file*/, int /*line*/, const char* /*function*/, int /*err*/,
                              const char* /*fmt*/, ...) {}

SetAlsaErrorHandler setHandler(void* library) {
  return library ? reinterpret_cast<SetAlsaErrorHandler>(dlsym(library, "snd_lib_error_set_handler")) : nullptr;
}

}  // namespace

void quietOpenAlLog() {
  setenv("ALSOFT_LOGLEVEL", "0", /*overwrite=*/0);
}

QuietAlsaErrors::QuietAlsaErrors() : library_(dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL)) {
  if (SetAlsaErrorHandler set = setHandler(library_)) set(dropAlsaError);
}

QuietAlsaErrors::~QuietAlsaErrors() {
  if (SetAlsaErrorHandler set = setHandler(library_)) set(nullptr);
  if (library_) dlclose(library_);
}

#else

void quietOpenAlLog() {}
QuietAlsaErrors::QuietAlsaErrors() = default;
QuietAlsaErrors::~QuietAlsaErrors() = default;

#endif

}  // namespace engine
