#include "app/platform_with_audio.h"

#include <utility>

namespace app {

PlatformWithAudio::PlatformWithAudio(engine::Platform& window, std::function<engine::AudioOutput*()> openedAudio)
    : window_(&window), openedAudio_(std::move(openedAudio)) {}

engine::AudioOutput* PlatformWithAudio::audio() {
  // A null output is remembered too: the optional then holds a null pointer, and openedAudio_ is
  // not asked again.
  if (!audio_) audio_ = openedAudio_();
  return *audio_;
}

}  // namespace app
