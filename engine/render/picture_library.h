#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/render/picture.h"

namespace engine {

/// Pictures by name, filled by the game's content and read by the renderer. An Image whose
/// picture is not here is drawn as a plain rect of its colour.
class PictureLibrary {
 public:
  /// Adds or replaces the picture called `name`.
  void add(std::string name, Picture picture) { pictures_[std::move(name)] = std::move(picture); }
  /// The picture called `name`, or nullptr.
  const Picture* find(std::string_view name) const {
    const auto it = pictures_.find(name);
    return it == pictures_.end() ? nullptr : &it->second;
  }
  std::size_t size() const { return pictures_.size(); }

 private:
  std::map<std::string, Picture, std::less<>> pictures_;
};

/// Draws frame `timeSeconds` of a clip that lasts `lengthSeconds`.
using ClipPainter = std::function<Picture(double timeSeconds, double lengthSeconds)>;

/// Painters of video clips by clip name: a RawImage showing a VideoPlayer draws the painter of
/// the player's clip at the player's time. A clip without a painter shows its name on a dark card.
class ClipLibrary {
 public:
  void add(std::string clipName, ClipPainter painter) { painters_[std::move(clipName)] = std::move(painter); }
  /// The painter of `clipName`, or nullptr.
  const ClipPainter* find(std::string_view clipName) const {
    const auto it = painters_.find(clipName);
    return it == painters_.end() ? nullptr : &it->second;
  }
  std::size_t size() const { return painters_.size(); }

 private:
  std::map<std::string, ClipPainter, std::less<>> painters_;
};

}  // namespace engine
