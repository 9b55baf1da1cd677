/*
 * Switches the widget between a video player and a texture id; each setter clears the other
 * source, so at most one is set.
 */
#include "engine/ui/raw_image.h"

#include "engine/core/scene_object.h"
#include "engine/media/video_player.h"

namespace engine {

void RawImage::setSource(const VideoPlayer* player) {
  textureId_.reset();
  video_ = player != nullptr ? player->object().handleTo(*player) : Handle<const VideoPlayer>{};
}

void RawImage::setTexture(std::uint64_t textureId) {
  video_ = {};
  textureId_ = textureId;
}

void RawImage::clearSource() {
  video_ = {};
  textureId_.reset();
}

}  // namespace engine
