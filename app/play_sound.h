#pragma once

#include <future>
#include <memory>

#include "engine/audio/sound_library.h"
#include "engine/audio/voice_output.h"
#include "engine/core/handle.h"

namespace engine {
class World;
}

namespace app {

/// The game's sound in a window or a browser: an OpenAL output that starts empty (so the first
/// frame is not held up) while the game's clips are made, on a thread of their own where there
/// are threads, else one clip after each frame; they are handed over on the main thread as they
/// are ready. The listener follows the scene's camera.
class PlaySound {
 public:
  enum class ClipMaking { OnAThread, OneAFrame };

  explicit PlaySound(ClipMaking making = ClipMaking::OnAThread);
  PlaySound(const PlaySound&) = delete;
  PlaySound& operator=(const PlaySound&) = delete;
  ~PlaySound();

  /// The output, or null when no sound device could be opened.
  engine::AudioOutput* output() { return output_.get(); }
  /// After each frame, on the main thread.
  void afterFrame(engine::World& world);

 private:
  std::unique_ptr<engine::VoiceOutput> output_;
  std::future<engine::SoundLibrary> clips_;
  std::size_t nextClip_ = 0;  ///< OneAFrame: the next recipe to make
  ClipMaking making_;
  engine::ObjectHandle camera_;
};

}  // namespace app
