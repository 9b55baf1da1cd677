#pragma once

#include <cstdint>

#include "engine/audio/sound_clip.h"
#include "engine/core/math.h"

namespace engine {

enum class VoiceState { Idle, Playing, Paused };

/// What one voice is asked to play.
struct VoicePlay {
  std::uint32_t clip = 0;  ///< an id from VoiceDevice::uploadClip
  float gain = 1;          ///< 0..1
  bool loop = false;
  bool positional = true;  ///< false: heard as is, wherever the listener stands (music)
  Vec3 worldPosition{0, 0, 0};
};

/// The little a sound device does for VoiceOutput: it holds clips and plays them on voices.
/// Ids are the device's own and never 0. Main thread only.
class VoiceDevice {
 public:
  VoiceDevice() = default;
  VoiceDevice(const VoiceDevice&) = delete;
  VoiceDevice& operator=(const VoiceDevice&) = delete;
  virtual ~VoiceDevice() = default;

  /// Copies `clip` to the device; 0 when it cannot.
  virtual std::uint32_t uploadClip(const SoundClip& clip) = 0;
  /// A new, silent voice; 0 when the device has no more.
  virtual std::uint32_t createVoice() = 0;
  /// Plays `play` on `voice` from its start, cutting what the voice played before.
  virtual void play(std::uint32_t voice, const VoicePlay& play) = 0;
  virtual void stop(std::uint32_t voice) = 0;
  /// Holds a playing voice where it is; resume() goes on from there.
  virtual void pause(std::uint32_t voice) = 0;
  virtual void resume(std::uint32_t voice) = 0;
  /// Changes the gain (0..1) of what `voice` plays now, where it is.
  virtual void setGain(std::uint32_t voice, float gain) = 0;
  /// Idle before the first play, after stop() and once a clip that does not loop has ended.
  virtual VoiceState state(std::uint32_t voice) = 0;
  /// The listener in world coordinates: at `position`, looking along `rotation` · +z, up `rotation` · +y.
  virtual void setListener(Vec3 position, Quat rotation) = 0;
};

}  // namespace engine
