#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/sound_clip.h"

namespace engine {

/// Sound clips by name, as the game names them. Plain data: copy or move it freely.
class SoundLibrary {
 public:
  /// Adds `clip` as `name`, replacing a clip of that name.
  void add(std::string name, SoundClip clip);
  /// The clip called `name`, or null; the pointer lives until the library changes.
  const SoundClip* find(std::string_view name) const;
  /// Every name, in sorted order.
  std::vector<std::string> names() const;
  std::size_t size() const { return clips_.size(); }
  bool empty() const { return clips_.empty(); }

 private:
  std::map<std::string, SoundClip, std::less<>> clips_;
};

}  // namespace engine
