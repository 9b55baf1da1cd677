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

#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/touch_input.h"

namespace app {

enum class ScriptOp { Drag, Touch, Tap, Slider, Wait, Until };

struct ScriptCommand {
  ScriptOp op = ScriptOp::Wait;
  int line = 0;
  float dx = 0, dy = 0;  ///< drag
  double seconds = 0;    ///< drag duration, wait, until timeout
  engine::TouchPhase phase = engine::TouchPhase::Began;
  float x = 0, y = 0;  ///< touch
  std::string name;    ///< tap, slider: widget; until: the event word as written
  std::vector<std::string> names;  ///< until: the events it waits for, any one of them
  float value = 0;     ///< slider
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

/// Reads a whole script; throws ScriptError at the first bad line.
std::vector<ScriptCommand> parseScript(std::istream& in);

}  // namespace app
