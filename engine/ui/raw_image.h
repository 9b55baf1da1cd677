#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/handle.h"
#include "engine/ui/colour.h"
#include "engine/ui/widget.h"

namespace engine {

class VideoPlayer;

/// A widget that shows a texture made elsewhere: the current frame of a video player, or a
/// texture id the renderer knows. Takes no presses.
class RawImage : public Widget {
 public:
  explicit RawImage(RectPx rectPx = {}, Colour tint = {}) : Widget(rectPx), colour(tint) {}

  Colour colour;

  /// Shows `player`'s frames (nullptr: shows nothing). The player's object may be destroyed
  /// later: the image then shows nothing.
  void setSource(const VideoPlayer* player);
  /// Shows the renderer's texture `textureId`.
  void setTexture(std::uint64_t textureId);
  void clearSource();

  /// The player set by setSource(), or nullptr when none or its object is gone.
  const VideoPlayer* video() const { return video_.get(); }
  /// The id set by setTexture(), if that is the source.
  std::optional<std::uint64_t> textureId() const { return textureId_; }
  bool hasSource() const { return video() != nullptr || textureId_.has_value(); }

 private:
  Handle<const VideoPlayer> video_;
  std::optional<std::uint64_t> textureId_;
};

}  // namespace engine
