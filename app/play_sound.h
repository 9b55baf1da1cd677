#pragma once

#include <functional>
#include <future>
#include <memory>
#include <string_view>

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
/// wait beside the device's copies. The listener follows the scene's camera. The sound libraries'
/// own complaints are kept quiet: a machine with no sound device is told once, through `tell`.
class PlaySound {
 public:
  enum class ClipMaking { OnAThread, OneAFrame };
  /// Receives one line for the player (no program name, no newline).
  using Tell = std::function<void(std::string_view line)>;

  /// Construct on the main thread, before other threads start.
  explicit PlaySound(ClipMaking making = ClipMaking::OnAThread, Tell tell = {});
  PlaySound(const PlaySound&) = delete;
  PlaySound& operator=(const PlaySound&) = delete;

  /// The output, or null when no sound device could be opened; waits for the device to open
  /// (main thread only).
  engine::AudioOutput* output();
  /// After each frame, on the main thread.
  void afterFrame(engine::World& world);

 private:
  void opened();

  Tell tell_;
  std::future<std::unique_ptr<engine::VoiceOutput>> opening_;
  std::unique_ptr<engine::VoiceOutput> output_;
  std::unique_ptr<engine::ClipMaker> clips_;  ///< null once no device could be opened
  engine::ObjectHandle camera_;
};

}  // namespace app
