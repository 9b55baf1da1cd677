#pragma once
// A VoiceDevice on OpenAL Soft. This backend gives:
//   - clips uploaded as mono 16-bit buffers;
//   - voices as OpenAL sources: positional ones fading with inverse distance (clamped),
//     others relative to the listener and never fading;
//   - the listener placed and turned in world coordinates.
// OpenAL keeps its current context per process, so open one device at a time.

#include <AL/al.h>
#include <AL/alc.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/openal/openal_def.h"
#include "engine/audio/voice_device.h"

namespace engine {

class OpenAlDevice final : public VoiceDevice {
 public:
  /// Opens the output device and makes a context on it current; null when either fails. ALSA's
  /// own complaints while it tries are dropped (see quiet_sound_libraries.h).
  static std::unique_ptr<OpenAlDevice> open(const OpenAlDef& def = {});
  ~OpenAlDevice() override;

  std::uint32_t uploadClip(const SoundClip& clip) override;
  std::uint32_t createVoice() override;
  void play(std::uint32_t voice, const VoicePlay& play) override;
  void stop(std::uint32_t voice) override;
  void pause(std::uint32_t voice) override;
  void resume(std::uint32_t voice) override;
  void setGain(std::uint32_t voice, float gain) override;
  VoiceState state(std::uint32_t voice) override;
  void setListener(Vec3 position, Quat rotation) override;

  /// The name the device reports for itself.
  std::string deviceName() const;
  /// The first OpenAL error since the last call (AL_NO_ERROR for none), and clears it.
  ALenum takeError();

 private:
  OpenAlDevice(ALCdevice* device, ALCcontext* context, const OpenAlDef& def);

  ALCdevice* device_;
  ALCcontext* context_;
  OpenAlDef def_;
  std::vector<ALuint> buffers_;
  std::vector<ALuint> sources_;
};

}  // namespace engine
