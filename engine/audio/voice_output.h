#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/sound_library.h"
#include "engine/audio/voice_device.h"
#include "engine/media/audio_output.h"

namespace engine {

struct VoiceOutputDef {
  int oneShotVoices = 16;  ///< one-shots that may sound at once; the oldest is cut for a new one
};

/// The game's audio output over a sound device: one-shots on a fixed pool of voices, each music
/// source on a voice of its own (made when first needed, kept for reuse). A one-shot of a clip it
/// does not hold plays nothing; music of such a clip waits, and starts when addClips() brings the
/// clip (so slow-to-make tunes can arrive after the first frame). While paused, everything
/// playing holds, new one-shots are dropped and new music starts held. The player's levels
/// scale every gain; a new music level reaches the music playing at once.
class VoiceOutput final : public AudioOutput {
 public:
  /// Uploads every clip of `clips` to `device`; `clips` need not outlive this output.
  VoiceOutput(std::unique_ptr<VoiceDevice> device, const SoundLibrary& clips, const VoiceOutputDef& def = {});

  void playOneShot(std::string_view clip, Vec3 worldPosition, float volume) override;
  void startMusic(std::uint64_t sourceId, std::string_view clip, float volume, bool loop) override;
  void stopMusic(std::uint64_t sourceId) override;
  void setListener(Vec3 position, Quat rotation) override;
  void setPaused(bool paused) override;

  /// Uploads the clips of `clips` whose names it does not hold yet, then starts the music that
  /// was waiting for them.
  void addClips(const SoundLibrary& clips);
  /// True when a clip called `clip` was uploaded.
  bool hasClip(std::string_view clip) const { return clips_.contains(clip); }
  bool paused() const { return paused_; }
  /// The voices made so far for music, playing or free.
  std::size_t musicVoiceCount() const { return music_.size(); }

 protected:
  void levelsChanged() override;

 private:
  struct OneShotVoice {
    std::uint32_t id = 0;
    std::uint64_t startedAt = 0;  ///< the play counter when it last started
  };
  struct MusicVoice {
    std::uint32_t id = 0;
    std::uint64_t sourceId = 0;
    float volume = 1;  ///< the source's own, before the player's level
    bool inUse = false;
  };
  struct WaitingMusic {
    std::uint64_t sourceId = 0;
    std::string clip;
    float volume = 1;
    bool loop = true;
  };

  void upload(const SoundLibrary& clips);
  OneShotVoice* voiceForOneShot();
  MusicVoice* voiceForMusic(std::uint64_t sourceId);
  void playMusic(std::uint64_t sourceId, std::uint32_t clip, float volume, bool loop);

  std::unique_ptr<VoiceDevice> device_;
  std::map<std::string, std::uint32_t, std::less<>> clips_;
  std::vector<OneShotVoice> oneShots_;
  std::vector<MusicVoice> music_;
  std::vector<WaitingMusic> waiting_;
  std::uint64_t plays_ = 0;
  bool paused_ = false;
};

}  // namespace engine
