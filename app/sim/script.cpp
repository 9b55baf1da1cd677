/*
 * Turns script text into a list of commands whose form and number ranges are checked before any of
 * them runs. parseScript() takes a line at a time, cuts it into words and picks a branch by the
 * first; small helpers convert the other words and throw ScriptError with the line's number when
 * one does not fit. The first bad line therefore ends the reading, and no partial list comes back.
 * Drags, touches, sliders and times are read as double, while fingers, frames and screen shapes
 * are read directly as float or integer.
 */
#include "app/sim/script.h"

#include <charconv>
#include <cmath>
#include <iomanip>
#include <limits>
#include <optional>
#include <sstream>

#include "engine/core/number_text.h"

namespace app {

namespace {

double number(const std::string& word, int line, const char* what) {
  const std::optional<double> value = engine::parseDecimal(word);
  // Refuses infinities and NaN as well as words that are no number, so that the range test in
  // numberIn() compares finite values.
  if (!value || !std::isfinite(*value)) {
    throw ScriptError(line, std::string(what) + " must be a number, not \"" + word + "\"");
  }
  return *value;
}

/// A number of a script line within [least, most]; the message names the range.
double numberIn(const std::string& word, int line, const char* what, double least, double most) {
  const double value = number(word, line, what);
  if (value < least || value > most) {
    std::ostringstream message;
    // Six digits, the stream's default, would show the bound 1000000 as 1e+06; ten show it in
    // full.
    message << std::setprecision(10) << what << " must be from " << least << " to " << most << ", not " << word;
    throw ScriptError(line, message.str());
  }
  return value;
}

engine::TouchPhase phaseNamed(const std::string& word, int line) {
  // Compares with the engine's own phase names; the list in the message below is written by hand
  // and must follow a new phase.
  for (engine::TouchPhase phase : {engine::TouchPhase::Began, engine::TouchPhase::Moved, engine::TouchPhase::Stationary,
                                   engine::TouchPhase::Ended, engine::TouchPhase::Cancelled}) {
    if (word == engine::toString(phase)) return phase;
  }
  throw ScriptError(line, "unknown touch phase \"" + word + "\" (began, moved, stationary, ended, cancelled)");
}

/// A float read back exactly as the recorder wrote it (the shortest text of a float).
float exactFloat(const std::string& word, int line, const char* what) {
  // Read straight as a float: a detour over double would round twice and could give the
  // neighbouring float.
  const std::optional<float> value = engine::parseDecimalFloat(word);
  if (!value || !std::isfinite(*value)) {
    throw ScriptError(line, std::string(what) + " must be a number, not \"" + word + "\"");
  }
  return *value;
}

std::int64_t whole(const std::string& word, int line, const char* what, std::int64_t least, std::int64_t most) {
  std::int64_t value = 0;
  const char* end = word.data() + word.size();
  const auto [ptr, ec] = std::from_chars(word.data(), end, value);
  // from_chars() stops at the first character that does not belong to the number, so `ptr != end`
  // refuses "12px" and "1.5"; a number too big for 64 bits sets `ec`, and so does an empty word or
  // a leading plus sign.
  if (ec != std::errc{} || ptr != end || value < least || value > most) {
    throw ScriptError(line, std::string(what) + " must be a whole number from " + std::to_string(least) + " to " +
                                std::to_string(most) + ", not \"" + word + "\"");
  }
  return value;
}

engine::TouchEventKind fingerKindNamed(const std::string& word, int line) {
  for (engine::TouchEventKind kind : {engine::TouchEventKind::Down, engine::TouchEventKind::Move,
                                      engine::TouchEventKind::Up, engine::TouchEventKind::Cancel}) {
    // Compares with the words fingerKindName() gives, so that a line written with them can be read
    // back.
    if (word == fingerKindName(kind)) return kind;
  }
  throw ScriptError(line, "unknown finger event \"" + word + "\" (down, move, up, cancel)");
}

/// The parts of `word` between `separator`s; exactly `count` of them or a usage error.
std::vector<std::string> splitWord(const std::string& word, char separator, std::size_t count, int line,
                                   const char* usage) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = word.find(separator, start);
    // An empty part is kept: "1080x" gives "1080" and "", which passes a count of two and is
    // refused later, when the sides are read as numbers.
    parts.push_back(word.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  if (parts.size() != count) throw ScriptError(line, std::string("usage: ") + usage);
  return parts;
}

void expectWords(const std::vector<std::string>& words, std::size_t least, std::size_t most, int line,
                 const char* usage) {
  // The verb counts as a word, so "drag DX DY" has three and the optional SECONDS makes four.
  if (words.size() < least || words.size() > most) throw ScriptError(line, std::string("usage: ") + usage);
}

/// "land|lost" as {"land", "lost"}; an empty alternative is an error.
std::vector<std::string> eventAlternatives(const std::string& word, int line) {
  std::vector<std::string> names;
  std::size_t start = 0;
  for (;;) {
    const std::size_t bar = word.find('|', start);
    // For "land|lost" the bar is at 4, which gives "land"; the next search starts at 5, finds no
    // bar and takes the rest, "lost". A bar at the end leaves an empty rest, which is refused.
    std::string name = word.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    if (name.empty()) throw ScriptError(line, "\"" + word + "\" has an empty event name");
    names.push_back(std::move(name));
    if (bar == std::string::npos) return names;
    start = bar + 1;
  }
}

}  // namespace

const char* fingerKindName(engine::TouchEventKind kind) {
  switch (kind) {
    case engine::TouchEventKind::Down: return "down";
    case engine::TouchEventKind::Move: return "move";
    case engine::TouchEventKind::Up: return "up";
    case engine::TouchEventKind::Cancel: return "cancel";
  }
  // Reached just by a value outside the enumerators above.
  return "down";
}

std::vector<ScriptCommand> parseScript(std::istream& in) {
  std::vector<ScriptCommand> commands;
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    // Counted before blank and comment lines are skipped, so that messages give the line an editor
    // shows.
    ++line;
    // A "#" cuts the line even inside a word, so no widget or event name can contain one.
    if (const auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
    std::istringstream split(text);
    std::vector<std::string> words;
    // Splits at whitespace, so names cannot hold spaces, and the carriage return of a CRLF line
    // end falls away.
    for (std::string w; split >> w;) words.push_back(w);
    if (words.empty()) continue;

    ScriptCommand c;
    c.line = line;
    const std::string& verb = words[0];
    if (verb == "drag") {
      expectWords(words, 3, 4, line, "drag DX DY [SECONDS]");
      c.op = ScriptOp::Drag;
      c.dx = static_cast<float>(numberIn(words[1], line, "DX", -kLongestDragPx, kLongestDragPx));
      c.dy = static_cast<float>(numberIn(words[2], line, "DY", -kLongestDragPx, kLongestDragPx));
      c.seconds = words.size() == 4 ? numberIn(words[3], line, "SECONDS", 0, kLongestDragSeconds) : 0.25;
    } else if (verb == "touch") {
      expectWords(words, 4, 4, line, "touch PHASE X Y");
      c.op = ScriptOp::Touch;
      c.phase = phaseNamed(words[1], line);
      c.x = static_cast<float>(numberIn(words[2], line, "X", -kFarthestPointPx, kFarthestPointPx));
      c.y = static_cast<float>(numberIn(words[3], line, "Y", -kFarthestPointPx, kFarthestPointPx));
    } else if (verb == "tap") {
      expectWords(words, 2, 2, line, "tap NAME");
      c.op = ScriptOp::Tap;
      c.name = words[1];
    } else if (verb == "slider") {
      expectWords(words, 3, 3, line, "slider NAME VALUE");
      c.op = ScriptOp::Slider;
      c.name = words[1];
      c.value = static_cast<float>(numberIn(words[2], line, "VALUE", -kLargestSliderValue, kLargestSliderValue));
    } else if (verb == "wait") {
      expectWords(words, 2, 2, line, "wait SECONDS");
      c.op = ScriptOp::Wait;
      c.seconds = numberIn(words[1], line, "SECONDS", 0, kLongestWaitSeconds);
    } else if (verb == "until") {
      expectWords(words, 2, 3, line, "until EVENT[|EVENT...] [TIMEOUT]");
      c.op = ScriptOp::Until;
      c.name = words[1];
      c.names = eventAlternatives(words[1], line);
      c.seconds = words.size() == 3 ? numberIn(words[2], line, "TIMEOUT", 0, kLongestWaitSeconds) : 300.0;
    } else if (verb == "finger") {
      expectWords(words, 5, 5, line, "finger down|move|up|cancel ID X Y");
      c.op = ScriptOp::Finger;
      // Initialisers run in the order written, so a bad ID is reported before a bad kind. The
      // coordinates need only be finite; the range `touch` has does not apply here.
      c.finger = engine::TouchEvent{.fingerId = whole(words[2], line, "ID", std::numeric_limits<std::int64_t>::min(),
                                                      std::numeric_limits<std::int64_t>::max()),
                                    .kind = fingerKindNamed(words[1], line),
                                    .positionPx = {exactFloat(words[3], line, "X"), exactFloat(words[4], line, "Y")}};
    } else if (verb == "frames") {
      // npos stands for no upper limit, and at least one number is needed. "frames 16667 0 33333"
      // makes one command with three entries, as zero is allowed.
      expectWords(words, 2, std::string::npos, line, "frames MICROSECONDS [MICROSECONDS ...]");
      c.op = ScriptOp::Frames;
      for (std::size_t i = 1; i < words.size(); ++i) {
        c.frameMicroseconds.push_back(whole(words[i], line, "MICROSECONDS", 0, kLongestFrameMicroseconds));
      }
    } else if (verb == "screen") {
      expectWords(words, 2, 2, line, "screen WxH");
      c.op = ScriptOp::Screen;
      const std::vector<std::string> sides = splitWord(words[1], 'x', 2, line, "screen WxH");
      // Sides are whole numbers up to 100000, which a float holds exactly; a zero side is refused.
      c.screenSizePx = {static_cast<float>(whole(sides[0], line, "W", 1, kLargestScreenPx)),
                        static_cast<float>(whole(sides[1], line, "H", 1, kLargestScreenPx))};
    } else if (verb == "safe-area") {
      expectWords(words, 2, 2, line, "safe-area TOP,BOTTOM,LEFT,RIGHT");
      c.op = ScriptOp::SafeArea;
      float sides[4] = {};
      const std::vector<std::string> parts = splitWord(words[1], ',', 4, line, "safe-area TOP,BOTTOM,LEFT,RIGHT");
      for (int i = 0; i < 4; ++i) {
        sides[i] = exactFloat(parts[i], line, "a side");
        // Unlike a side of the screen, an inset may be zero or a fraction.
        if (!(sides[i] >= 0) || sides[i] > kLargestScreenPx) {
          throw ScriptError(line, "a side must be from 0 to " + std::to_string(kLargestScreenPx) + " pixels");
        }
      }
      c.safeAreaPx = {.top = sides[0], .bottom = sides[1], .left = sides[2], .right = sides[3]};
    } else {
      throw ScriptError(line, "unknown command \"" + verb +
                                  "\" (drag, touch, tap, slider, wait, until, finger, frames, screen, safe-area)");
    }
    commands.push_back(std::move(c));
  }
  return commands;
}

}  // namespace app
