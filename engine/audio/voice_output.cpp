/*
 * Maps clip names to device ids and hands sounds to device voices. One-shots take a voice from a
 * pool filled in the constructor, while music voices are added on demand and found again by source
 * id. Music whose clip has no id is parked in waiting_ until addClips() uploads it, and both
 * routes into music end in playMusic(). The paused flag is shared: it blocks one-shots, and makes
 * music start and then hold.
 */
#include "engine/audio/voice_output.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// A paused voice counts as busy, so a held sound is not mistaken for a free voice.
bool busy(VoiceDevice& device, std::uint32_t voice) {
  return device.state(voice) != VoiceState::Idle;
}

float clampVolume(float volume) {
  // NaN is tested first because std::clamp would let it through.
  return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

VoiceOutput::VoiceOutput(std::unique_ptr<VoiceDevice> device, const SoundLibrary& clips, const VoiceOutputDef& def)
    : device_(std::move(device)) {
  upload(clips);
  for (int i = 0; i < def.oneShotVoices; ++i) {
    const std::uint32_t id = device_->createVoice();
    // The pool simply stays smaller when the device runs out of voices.
    if (id == 0) break;
    oneShots_.push_back({.id = id});
  }
}

void VoiceOutput::upload(const SoundLibrary& clips) {
  for (const std::string& name : clips.names()) {
    // A name already held keeps its first upload, even if this library has another clip under it.
    if (clips_.contains(name)) continue;
    const std::uint32_t id = device_->uploadClip(*clips.find(name));
    // A failed upload leaves the name out, so a later addClips() tries it again.
    if (id != 0) clips_.emplace(name, id);
  }
}

void VoiceOutput::addClips(const SoundLibrary& clips) {
  upload(clips);
  std::vector<WaitingMusic> stillWaiting;
  for (WaitingMusic& music : waiting_) {
    const auto found = clips_.find(music.clip);
    // Music whose clip is still not held goes back on the list with its settings unchanged.
    if (found == clips_.end()) {
      stillWaiting.push_back(std::move(music));
    } else {
      playMusic(music.sourceId, found->second, music.volume, music.loop);
    }
  }
  waiting_ = std::move(stillWaiting);
}

VoiceOutput::OneShotVoice* VoiceOutput::voiceForOneShot() {
  if (oneShots_.empty()) return nullptr;
  for (OneShotVoice& voice : oneShots_) {
    if (!busy(*device_, voice.id)) return &voice;
  }
  // All voices are busy, so the one with the lowest play number, the oldest start, is given up.
  return &*std::min_element(oneShots_.begin(), oneShots_.end(),
                            [](const OneShotVoice& a, const OneShotVoice& b) { return a.startedAt < b.startedAt; });
}

void VoiceOutput::playOneShot(std::string_view clip, Vec3 worldPosition, float volume) {
  if (paused_) return;
  const auto found = clips_.find(clip);
  if (found == clips_.end()) return;
  OneShotVoice* voice = voiceForOneShot();
  if (voice == nullptr) return;
  voice->startedAt = ++plays_;
  device_->play(voice->id, {.clip = found->second,
                            .gain = clampVolume(volume) * levels().sounds,
                            .loop = false,
                            .positional = true,
                            .worldPosition = worldPosition});
}

// Looks for the source's own voice, then a free one, and only then asks the device for another.
// The pointer is into music_, so it must not be kept past the next call that may grow the vector.
VoiceOutput::MusicVoice* VoiceOutput::voiceForMusic(std::uint64_t sourceId) {
  for (MusicVoice& voice : music_) {
    if (voice.inUse && voice.sourceId == sourceId) return &voice;
  }
  for (MusicVoice& voice : music_) {
    if (!voice.inUse) return &voice;
  }
  const std::uint32_t id = device_->createVoice();
  if (id == 0) return nullptr;
  return &music_.emplace_back(MusicVoice{.id = id});
}

void VoiceOutput::startMusic(std::uint64_t sourceId, std::string_view clip, float volume, bool loop) {
  // Also drops a waiting entry of this source, so a source never has more than one tune playing or
  // waiting.
  stopMusic(sourceId);
  const auto found = clips_.find(clip);
  if (found == clips_.end()) {
    waiting_.push_back({.sourceId = sourceId, .clip = std::string(clip), .volume = volume, .loop = loop});
    return;
  }
  playMusic(sourceId, found->second, volume, loop);
}

void VoiceOutput::playMusic(std::uint64_t sourceId, std::uint32_t clip, float volume, bool loop) {
  MusicVoice* voice = voiceForMusic(sourceId);
  if (voice == nullptr) return;
  voice->sourceId = sourceId;
  voice->volume = clampVolume(volume);
  voice->inUse = true;
  device_->play(voice->id, {.clip = clip, .gain = voice->volume * levels().music, .loop = loop, .positional = false});
  // The voice has to be playing before it can be held; setPaused(false) then resumes it.
  if (paused_) device_->pause(voice->id);
}

void VoiceOutput::stopMusic(std::uint64_t sourceId) {
  std::erase_if(waiting_, [sourceId](const WaitingMusic& m) { return m.sourceId == sourceId; });
  for (MusicVoice& voice : music_) {
    if (voice.inUse && voice.sourceId == sourceId) {
      device_->stop(voice.id);
      // The voice stays in music_ for reuse. A tune that ends by itself keeps its voice in use
      // until this call.
      voice.inUse = false;
    }
  }
}

void VoiceOutput::levelsChanged() {
  // One-shots already sounding keep the gain they started with.
  for (const MusicVoice& voice : music_) {
    if (voice.inUse) device_->setGain(voice.id, voice.volume * levels().music);
  }
}

void VoiceOutput::setListener(Vec3 position, Quat rotation) {
  device_->setListener(position, rotation);
}

void VoiceOutput::setPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  const auto apply = [this](std::uint32_t id) {
    // Idle voices, such as one whose tune has ended, have nothing to hold or resume.
    if (!busy(*device_, id)) return;
    if (paused_) {
      device_->pause(id);
    } else {
      device_->resume(id);
    }
  };
  for (const OneShotVoice& voice : oneShots_) apply(voice.id);
  for (const MusicVoice& voice : music_) {
    if (voice.inUse) apply(voice.id);
  }
}

}  // namespace engine
