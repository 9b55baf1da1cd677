#pragma once
// Simulator scripts: plain text, one command a line, "#" starts a comment. They drive the
// same input a player gives:
//   drag DX DY [SECONDS]   one finger down at the screen centre, moved over SECONDS (0.25 by
//                          default), lifted at centre + (DX, DY) layout pixels (screen pixels
//                          at 1080x1920); DY is upward
//   touch PHASE X Y        one touch in that phase on the next frame
//   tap NAME               press and release on the centre of widget NAME
//   slider NAME VALUE      move slider NAME to VALUE, as a finger would
//   wait SECONDS           let time pass
//   until EVENT [TIMEOUT]  run until the next event named EVENT (timeout 300 s by default);
//                          EVENT may name alternatives, "land|lost": the first of them to come
// and, for frame-exact input such as a recording's (see app/replay/):
//   finger KIND ID X Y     queue a raw finger event (down, move, up, cancel) of finger ID at
//                          screen pixels X, Y (y upward) for the next frame; runs no frame
//   frames US [US ...]     run one frame per number, each handed US microseconds of real time
//                          and only the queued fingers
//   screen WxH             the screen's size in pixels from the next frame on
//   safe-area T,B,L,R      the screen's covered edges in pixels from the next frame on

#include <cstdint>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/touch_input.h"
#include "engine/ui/rect_px.h"

namespace app {

/// The ranges of a script's numbers: wider than any play needs, narrow enough that frame
/// counts and floats cannot overflow.
inline constexpr double kLongestWaitSeconds = 86400;  ///< wait, until's timeout: a day of game time
inline constexpr double kLongestDragSeconds = 3600;
inline constexpr double kLongestDragPx = 100000;     ///< layout pixels either way
inline constexpr double kFarthestPointPx = 1000000;  ///< a touch's screen pixels either way
inline constexpr double kLargestSliderValue = 1e6;

enum class ScriptOp { Drag, Touch, Tap, Slider, Wait, Until, Finger, Frames, Screen, SafeArea };

struct ScriptCommand {
  ScriptOp op = ScriptOp::Wait;
  int line = 0;
  float dx = 0, dy = 0;  ///< drag
  double seconds = 0;    ///< drag duration, wait, until timeout
  engine::TouchPhase phase = engine::TouchPhase::Began;
  float x = 0, y = 0;                           ///< touch
  std::string name;                             ///< tap, slider: widget; until: the event word as written
  std::vector<std::string> names;               ///< until: the events it waits for, any one of them
  float value = 0;                              ///< slider
  engine::TouchEvent finger;                    ///< finger
  std::vector<std::int64_t> frameMicroseconds;  ///< frames: the real time of each
  engine::Vec2 screenSizePx{0, 0};              ///< screen
  engine::EdgeInsetsPx safeAreaPx;              ///< safe-area
};

/// A script line that cannot be read or carried out; the simulator exits with 2.
class ScriptError : public std::runtime_error {
 public:
  ScriptError(int line, const std::string& message)
      : std::runtime_error("script line " + std::to_string(line) + ": " + message), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

/// An `until` whose event did not come in time; the simulator exits with 3.
class UntilTimedOut : public ScriptError {
 public:
  using ScriptError::ScriptError;
};

/// The longest frame a `frames` line may give: an hour.
inline constexpr std::int64_t kLongestFrameMicroseconds = 3'600'000'000;
/// The largest screen side, or safe-area inset, a script may give.
inline constexpr std::int64_t kLargestScreenPx = 100'000;

/// The word of a `finger` line for that kind of event.
const char* fingerKindName(engine::TouchEventKind kind);

/// Reads a whole script; throws ScriptError at the first bad line.
std::vector<ScriptCommand> parseScript(std::istream& in);

}  // namespace app
