/*
 * Builds the script text of a run as it goes, only ever appending or reopening the last line.
 * Within a frame the changes of screen and safe area come first, then the fingers, then the time,
 * which closes the frame. Whatever is not a time ends the open "frames" line through
 * endFramesLine, so the lines keep the order in which things happened. Each call leaves the text
 * ending in a newline, so it can be taken between two frames.
 */
#include "app/replay/frame_recording.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "app/sim/script.h"
#include "engine/core/number_text.h"

namespace app {

namespace {

/// Times a "frames" line holds before the next one starts: short enough to read.
constexpr int kTimesPerLine = 16;

void appendWhole(std::string& text, std::int64_t value) {
  // A 64-bit value needs at most 20 characters with its sign, so to_chars has room enough. It
  // writes no ending zero, hence the append up to end.
  char buffer[24];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  text.append(buffer, end);
}

bool sameInsets(const engine::EdgeInsetsPx& a, const engine::EdgeInsetsPx& b) {
  return a.top == b.top && a.bottom == b.bottom && a.left == b.left && a.right == b.right;
}

}  // namespace

FrameRecording::FrameRecording(std::string header, engine::Vec2 screenSizePx, engine::EdgeInsetsPx safeAreaPx)
    : text_(std::move(header)), screenSizePx_(screenSizePx), safeAreaPx_(safeAreaPx) {
  text_.reserve(text_.size() + 32 * 1024);
}

void FrameRecording::endFramesLine() {
  timesOnLine_ = 0;
}

void FrameRecording::addFrame(const std::vector<engine::TouchEvent>& touches, std::int64_t realMicroseconds,
                              engine::Vec2 screenSizePx, engine::EdgeInsetsPx safeAreaPx) {
  if (screenSizePx.x != screenSizePx_.x || screenSizePx.y != screenSizePx_.y) {
    endFramesLine();
    screenSizePx_ = screenSizePx;
    text_ += "screen ";
    appendWhole(text_, std::lround(screenSizePx.x));
    text_ += 'x';
    appendWhole(text_, std::lround(screenSizePx.y));
    text_ += '\n';
  }
  if (!sameInsets(safeAreaPx, safeAreaPx_)) {
    endFramesLine();
    safeAreaPx_ = safeAreaPx;
    text_ += "safe-area " + engine::shortestText(safeAreaPx.top) + "," + engine::shortestText(safeAreaPx.bottom) + "," +
             engine::shortestText(safeAreaPx.left) + "," + engine::shortestText(safeAreaPx.right) + "\n";
  }
  for (const engine::TouchEvent& touch : touches) {
    endFramesLine();
    text_ += "finger ";
    text_ += fingerKindName(touch.kind);
    text_ += ' ';
    appendWhole(text_, touch.fingerId);
    text_ += ' ' + engine::shortestText(touch.positionPx.x) + ' ' + engine::shortestText(touch.positionPx.y) + '\n';
  }
  // With frames of 16667 microseconds the first gives "frames 16667", the second reopens that line
  // to make "frames 16667 16667", and the 17th in a row starts a new line.
  if (timesOnLine_ == 0 || timesOnLine_ == kTimesPerLine) {
    text_ += "frames";
    timesOnLine_ = 0;
  } else {
    text_.pop_back();  // the open line's newline
  }
  text_ += ' ';
  appendWhole(text_, realMicroseconds);
  text_ += '\n';
  ++timesOnLine_;
  ++frames_;
  micros_ += realMicroseconds;
}

void FrameRecording::note(std::string_view line) {
  endFramesLine();
  text_ += "# ";
  text_ += line;
  text_ += '\n';
}

}  // namespace app
