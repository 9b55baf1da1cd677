#pragma once
// The sound libraries print their own lines on stderr when a machine has no sound device
// (OpenAL Soft's log, and ALSA's configuration errors as OpenAL tries it): about nine lines that
// say one thing. These keep them quiet so that the program says it once, in its own words.

namespace engine {

/// Turns OpenAL Soft's log off for the process unless the user set ALSOFT_LOGLEVEL. Call on the
/// main thread before the first OpenAL call and before threads that read the environment start.
void quietOpenAlLog();

/// While it lives, ALSA's error lines (where the machine has ALSA) go nowhere; the library's
/// own handler is put back when it ends. One at a time, around opening a device.
class QuietAlsaErrors {
 public:
  QuietAlsaErrors();
  ~QuietAlsaErrors();
  QuietAlsaErrors(const QuietAlsaErrors&) = delete;
  QuietAlsaErrors& operator=(const QuietAlsaErrors&) = delete;

 private:
  [[maybe_unused]] void* library_ = nullptr;  ///< the ALSA library, held open while quiet (none on the web)
};

}  // namespace engine
