/*
 * Advances a clip's time by the world's frame seconds and notifies listeners when it reaches the
 * end. Playing needs a clip, and only onFrame moves the time forward; the other methods at most
 * reset it to 0.
 */
#include "engine/media/video_player.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

VideoPlayer::VideoPlayer(VideoPlayerDef def)
    : playOnStart(def.playOnStart), loop(def.loop), clip_(std::move(def.clip)) {}

void VideoPlayer::setClip(const VideoClip* clip) {
  timeSeconds_ = 0;
  if (clip == nullptr) {
    clip_.reset();
    playing_ = false;
    return;
  }
  clip_ = *clip;
  playing_ = true;
}

void VideoPlayer::play() {
  if (!clip_) return;
  if (timeSeconds_ >= clip_->lengthSeconds && !loop) timeSeconds_ = 0;
  playing_ = true;
}

void VideoPlayer::stop() {
  playing_ = false;
  timeSeconds_ = 0;
}

double VideoPlayer::normalizedTime() const {
  if (!clip_ || clip_->lengthSeconds <= 0) return 0;
  return timeSeconds_ / clip_->lengthSeconds;
}

std::int64_t VideoPlayer::frameNumber(double framesPerSecond) const {
  // Written as a negated test so that a NaN rate also gives 0.
  if (!clip_ || !(framesPerSecond > 0)) return 0;
  return static_cast<std::int64_t>(std::floor(timeSeconds_ * framesPerSecond));
}

void VideoPlayer::onStart() {
  if (playOnStart && clip_) {
    timeSeconds_ = 0;
    playing_ = true;
  }
}

void VideoPlayer::onFrame() {
  if (!playing_ || !clip_) return;
  const double length = clip_->lengthSeconds;
  timeSeconds_ += world().frameSeconds();
  if (timeSeconds_ < length) return;
  if (loop && length > 0) {
    // Keeps the overshoot: a 2 s clip at 1.9 s with a 0.3 s frame goes on from 0.2 s. A frame
    // spanning several lengths still notifies once.
    timeSeconds_ = std::fmod(timeSeconds_, length);
  } else {
    timeSeconds_ = length;
    playing_ = false;
  }
  // The time and flag are settled by now, so a listener that calls play() or setClip() is not
  // overwritten afterwards.
  World* owner = &world();
  const std::string line = object().name() + ": video finished listener failed: ";
  finished_.notify([owner, line](const std::string& message) { owner->log(line + message); });
}

}  // namespace engine
