#pragma once

#include <string>
#include <vector>

#include "engine/core/event_stream.h"
#include "engine/media/audio_output.h"

namespace engine {

/// An audio output that plays nothing. Each one-shot is reported as event "sound" with fields
/// `clip` (text) and `volume` (number: the volume it would sound at, the player's sound level
/// applied), paused or not. Music is only remembered, never reported;
/// it plays until stopped, looping or not.
class HeadlessAudio final : public AudioOutput {
 public:
  /// `events` outlives this output.
  explicit HeadlessAudio(EventStream& events) : events_(events) {}

  void playOneShot(std::string_view clip, Vec3 worldPosition, float volume) override;
  void startMusic(std::uint64_t sourceId, std::string_view clip, float volume, bool loop) override;
  void stopMusic(std::uint64_t sourceId) override;
  void setListener(Vec3 position, Quat rotation) override;
  void setPaused(bool paused) override { paused_ = paused; }

  /// The clips of the music playing now, in the order they were started.
  std::vector<std::string> playingMusic() const;
  bool paused() const { return paused_; }
  Vec3 listenerPosition() const { return listenerPosition_; }
  Quat listenerRotation() const { return listenerRotation_; }

 private:
  struct Track {
    std::uint64_t sourceId;
    std::string clip;
    float volume;
    bool loop;
  };

  EventStream& events_;
  std::vector<Track> music_;
  bool paused_ = false;
  Vec3 listenerPosition_{0, 0, 0};
  Quat listenerRotation_{1, 0, 0, 0};
};

}  // namespace engine
