#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/voice_device.h"

namespace engine::testing {

/// A VoiceDevice that only keeps books: what each voice was last asked to play and its state.
/// Clips that do not loop never end by themselves; call finish() for that.
class FakeVoiceDevice final : public VoiceDevice {
 public:
  struct Voice {
    VoiceState state = VoiceState::Idle;
    VoicePlay last{};
    int plays = 0;
  };

  explicit FakeVoiceDevice(std::size_t voiceLimit = 64) : voiceLimit_(voiceLimit) {}

  std::uint32_t uploadClip(const SoundClip& clip) override {
    if (clip.samples.empty()) return 0;
    uploads.push_back(clip);
    return static_cast<std::uint32_t>(uploads.size());
  }
  std::uint32_t createVoice() override {
    if (voices.size() >= voiceLimit_) return 0;
    voices.emplace_back();
    return static_cast<std::uint32_t>(voices.size());
  }
  void play(std::uint32_t voice, const VoicePlay& play) override {
    Voice& v = at(voice);
    v.state = VoiceState::Playing;
    v.last = play;
    ++v.plays;
  }
  void stop(std::uint32_t voice) override { at(voice).state = VoiceState::Idle; }
  void pause(std::uint32_t voice) override {
    if (at(voice).state == VoiceState::Playing) at(voice).state = VoiceState::Paused;
  }
  void resume(std::uint32_t voice) override {
    if (at(voice).state == VoiceState::Paused) at(voice).state = VoiceState::Playing;
  }
  VoiceState state(std::uint32_t voice) override { return at(voice).state; }
  void setGain(std::uint32_t voice, float gain) override { at(voice).last.gain = gain; }
  void setListener(Vec3 position, Quat rotation) override {
    listenerPosition = position;
    listenerRotation = rotation;
  }

  /// The clip on `voice` reaches its end.
  void finish(std::uint32_t voice) { at(voice).state = VoiceState::Idle; }
  Voice& at(std::uint32_t voice) { return voices.at(voice - 1); }

  std::vector<SoundClip> uploads;
  std::vector<Voice> voices;
  Vec3 listenerPosition{0, 0, 0};
  Quat listenerRotation{1, 0, 0, 0};

 private:
  std::size_t voiceLimit_;
};

}  // namespace engine::testing
