#pragma once
// The frames of a run as the script lines that give them back (see app/sim/script.h): each
// frame's raw finger events as "finger" lines, a change of screen as a "screen" or
// "safe-area" line, and its real time on a "frames" line, which holds the times of the frames
// in a row that need nothing else. A minute of play in a 60 Hz window is some 30 to 40 kB.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/touch_input.h"
#include "engine/ui/rect_px.h"

namespace app {

class FrameRecording {
 public:
  /// The text starts as `header`; the world's screen starts as given.
  FrameRecording(std::string header, engine::Vec2 screenSizePx, engine::EdgeInsetsPx safeAreaPx);

  /// Appends one frame: `touches` in their order, the screen where it changed, its real time.
  void addFrame(const std::vector<engine::TouchEvent>& touches, std::int64_t realMicroseconds,
                engine::Vec2 screenSizePx, engine::EdgeInsetsPx safeAreaPx);
  /// Appends a comment line between two frames ("# " is put in front).
  void note(std::string_view line);

  /// The whole text so far, every line ended.
  const std::string& text() const { return text_; }
  std::uint64_t frameCount() const { return frames_; }
  /// The recorded frames' real time, in seconds.
  double seconds() const { return static_cast<double>(micros_) / 1e6; }

 private:
  void endFramesLine();

  std::string text_;
  engine::Vec2 screenSizePx_;
  engine::EdgeInsetsPx safeAreaPx_;
  int timesOnLine_ = 0;  ///< times on the last line, an open "frames" line; 0: none is open
  std::uint64_t frames_ = 0;
  std::int64_t micros_ = 0;
};

}  // namespace app
