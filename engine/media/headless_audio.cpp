/*
 * Stands in for a mixer by keeping records: one-shots become "sound" events, while music is a list
 * of tracks that starting and stopping edit and playingMusic() reads back.
 */
#include "engine/media/headless_audio.h"

#include <algorithm>

namespace engine {

void HeadlessAudio::playOneShot(std::string_view clip, Vec3 /*worldPosition*/, float volume) {
  // Reports the volume after the player's level: 0.5 at level 0.5 gives 0.25.
  events_.emit("sound", {{"clip", std::string(clip)}, {"volume", static_cast<double>(volume * levels().sounds)}});
}

void HeadlessAudio::startMusic(std::uint64_t sourceId, std::string_view clip, float volume, bool loop) {
  // Keeps one track per source.
  stopMusic(sourceId);
  music_.push_back(Track{sourceId, std::string(clip), volume, loop});
}

void HeadlessAudio::stopMusic(std::uint64_t sourceId) {
  std::erase_if(music_, [sourceId](const Track& t) { return t.sourceId == sourceId; });
}

void HeadlessAudio::setListener(Vec3 position, Quat rotation) {
  listenerPosition_ = position;
  listenerRotation_ = rotation;
}

std::vector<std::string> HeadlessAudio::playingMusic() const {
  std::vector<std::string> clips;
  clips.reserve(music_.size());
  for (const Track& t : music_) clips.push_back(t.clip);
  return clips;
}

}  // namespace engine
