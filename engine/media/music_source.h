#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/component.h"

namespace engine {

class AudioOutput;

struct MusicDef {
  std::string clip{};
  float volume = 1;  ///< 0..1
  bool loop = true;
};

/// Plays its clip through the world's audio output while it is active and enabled: hiding its
/// object (or a parent) or disabling it stops the music, showing it again starts it from the top.
class MusicSource : public Component {
 public:
  explicit MusicSource(MusicDef def) : def_(std::move(def)) {}
  ~MusicSource() override;

  const MusicDef& def() const { return def_; }
  bool playing() const { return output_ != nullptr; }
  /// The id this source plays under on the audio output.
  std::uint64_t sourceId() const;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  MusicDef def_;
  AudioOutput* output_ = nullptr;  ///< the output it plays on, while playing
};

}  // namespace engine
