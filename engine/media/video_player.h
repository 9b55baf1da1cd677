#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/behaviour.h"
#include "engine/ui/listener_list.h"

namespace engine {

struct VideoClip {
  std::string name{};
  double lengthSeconds = 0;
};

struct VideoPlayerDef {
  std::optional<VideoClip> clip{};  ///< loaded, not started (see playOnStart)
  bool playOnStart = false;
  bool loop = false;
};

/// Plays a video clip in scaled frame time, advancing only while active and enabled (a time
/// scale of 0 freezes it). Headless nothing is decoded: a clip plays for its length, then stops
/// at its end, or wraps to the start when looping. A RawImage shows its frames.
class VideoPlayer : public Behaviour {
 public:
  explicit VideoPlayer(VideoPlayerDef def = {});

  /// Starts the clip when the scene starts (on the first tick).
  bool playOnStart;
  bool loop;

  /// Puts a copy of `clip` on the player and plays it from 0; nullptr stops and removes the clip.
  void setClip(const VideoClip* clip);
  /// Plays the clip from where it is (from 0 once it has reached its end); no effect without a clip.
  void play();
  /// Stops, keeping the time.
  void pause() { playing_ = false; }
  /// Stops and goes back to 0.
  void stop();

  bool isPlaying() const { return playing_; }
  /// The player's own copy of its clip, or nullptr.
  const VideoClip* clip() const { return clip_ ? &*clip_ : nullptr; }
  /// Seconds into the clip, within 0..length.
  double timeSeconds() const { return timeSeconds_; }
  /// timeSeconds over the length; 0 without a clip or for a zero-length one.
  double normalizedTime() const;
  /// The frame to show at `framesPerSecond`; 0 without a clip.
  std::int64_t frameNumber(double framesPerSecond) const;

  /// Called each time the clip reaches its end (each wrap, when looping), inside the frame tick.
  ListenerId addFinishedListener(std::function<void()> listener) { return finished_.add(std::move(listener)); }
  bool removeFinishedListener(ListenerId id) { return finished_.remove(id); }

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  std::optional<VideoClip> clip_;
  double timeSeconds_ = 0;
  bool playing_ = false;
  ListenerList<> finished_;
};

}  // namespace engine
