/*
 * Keeps clips in a map sorted by name; lookups return a pointer into that map.
 */
#include "engine/audio/sound_library.h"

#include <utility>

namespace engine {

void SoundLibrary::add(std::string name, SoundClip clip) {
  clips_.insert_or_assign(std::move(name), std::move(clip));
}

const SoundClip* SoundLibrary::find(std::string_view name) const {
  // The map's std::less<> compares a string_view directly, so no std::string is built here.
  const auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : &it->second;
}

std::vector<std::string> SoundLibrary::names() const {
  std::vector<std::string> result;
  result.reserve(clips_.size());
  for (const auto& [name, clip] : clips_) result.push_back(name);
  return result;
}

}  // namespace engine
