/*
 * Starts and stops one track on the world's audio output, with a non-null output_ as the mark that
 * it is playing.
 */
#include "engine/media/music_source.h"

#include <bit>

#include "engine/core/world.h"
#include "engine/media/audio_output.h"

namespace engine {

MusicSource::~MusicSource() {
  if (output_ != nullptr) output_->stopMusic(sourceId());
}

std::uint64_t MusicSource::sourceId() const {
  return reinterpret_cast<std::uintptr_t>(this);
}

void MusicSource::onEnable() {
  if (output_ != nullptr) return;
  output_ = &world().audio();
  output_->startMusic(sourceId(), def_.clip, def_.volume, def_.loop);
}

void MusicSource::onDisable() {
  if (output_ == nullptr) return;
  AudioOutput* output = output_;
  // Cleared before the call, so playing() is already false while stopMusic runs.
  output_ = nullptr;
  output->stopMusic(sourceId());
}

}  // namespace engine
