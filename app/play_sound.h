#pragma once

#include <future>
#include <memory>

#include "engine/audio/clip_maker.h"
#include "engine/audio/voice_output.h"
#include "engine/core/handle.h"

namespace engine {
class World;
}

namespace app {

/// The game's sound in a window or a browser: an OpenAL output that starts empty (so the first
/// frame is not held up) while the game's clips are made. Where there are threads, the device
/// opens and the clips are made on threads of their own from construction on; else the device
/// opens at once and one clip is made after each frame. One clip a frame is handed to the output
/// on the main thread, so no frame uploads more than one clip and only about one clip's samples
/// wait beside the device's copies. The listener follows the scene's camera.
class PlaySound {
 public:
  enum class ClipMaking { OnAThread, OneAFrame };

  explicit PlaySound(ClipMaking making = ClipMaking::OnAThread);
  PlaySound(const PlaySound&) = delete;
  PlaySound& operator=(const PlaySound&) = delete;

  /// The output, or null when no sound device could be opened; waits for the device to open
  /// (main thread only).
  engine::AudioOutput* output();
  /// After each frame, on the main thread.
  void afterFrame(engine::World& world);

 private:
  std::future<std::unique_ptr<engine::VoiceOutput>> opening_;
  std::unique_ptr<engine::VoiceOutput> output_;
  std::unique_ptr<engine::ClipMaker> clips_;  ///< null once no device could be opened
  engine::ObjectHandle camera_;
};

}  // namespace app
