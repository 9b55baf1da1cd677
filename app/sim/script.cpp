#include "app/sim/script.h"

#include <cmath>
#include <optional>
#include <sstream>

#include "engine/core/number_text.h"

namespace app {

namespace {

double number(const std::string& word, int line, const char* what) {
  const std::optional<double> value = engine::parseDecimal(word);
  if (!value || !std::isfinite(*value)) {
    throw ScriptError(line, std::string(what) + " must be a number, not \"" + word + "\"");
  }
  return *value;
}

engine::TouchPhase phaseNamed(const std::string& word, int line) {
  for (engine::TouchPhase phase : {engine::TouchPhase::Began, engine::TouchPhase::Moved, engine::TouchPhase::Stationary,
                                   engine::TouchPhase::Ended, engine::TouchPhase::Cancelled}) {
    if (word == engine::toString(phase)) return phase;
  }
  throw ScriptError(line, "unknown touch phase \"" + word + "\" (began, moved, stationary, ended, cancelled)");
}

void expectWords(const std::vector<std::string>& words, std::size_t least, std::size_t most, int line,
                 const char* usage) {
  if (words.size() < least || words.size() > most) throw ScriptError(line, std::string("usage: ") + usage);
}

/// "land|lost" as {"land", "lost"}; an empty alternative is an error.
std::vector<std::string> eventAlternatives(const std::string& word, int line) {
  std::vector<std::string> names;
  std::size_t start = 0;
  for (;;) {
    const std::size_t bar = word.find('|', start);
    std::string name = word.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    if (name.empty()) throw ScriptError(line, "\"" + word + "\" has an empty event name");
    names.push_back(std::move(name));
    if (bar == std::string::npos) return names;
    start = bar + 1;
  }
}

}  // namespace

std::vector<ScriptCommand> parseScript(std::istream& in) {
  std::vector<ScriptCommand> commands;
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    ++line;
    if (const auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
    std::istringstream split(text);
    std::vector<std::string> words;
    for (std::string w; split >> w;) words.push_back(w);
    if (words.empty()) continue;

    ScriptCommand c;
    c.line = line;
    const std::string& verb = words[0];
    if (verb == "drag") {
      expectWords(words, 3, 4, line, "drag DX DY [SECONDS]");
      c.op = ScriptOp::Drag;
      c.dx = static_cast<float>(number(words[1], line, "DX"));
      c.dy = static_cast<float>(number(words[2], line, "DY"));
      c.seconds = words.size() == 4 ? number(words[3], line, "SECONDS") : 0.25;
      if (c.seconds < 0) throw ScriptError(line, "SECONDS cannot be negative");
    } else if (verb == "touch") {
      expectWords(words, 4, 4, line, "touch PHASE X Y");
      c.op = ScriptOp::Touch;
      c.phase = phaseNamed(words[1], line);
      c.x = static_cast<float>(number(words[2], line, "X"));
      c.y = static_cast<float>(number(words[3], line, "Y"));
    } else if (verb == "tap") {
      expectWords(words, 2, 2, line, "tap NAME");
      c.op = ScriptOp::Tap;
      c.name = words[1];
    } else if (verb == "slider") {
      expectWords(words, 3, 3, line, "slider NAME VALUE");
      c.op = ScriptOp::Slider;
      c.name = words[1];
      c.value = static_cast<float>(number(words[2], line, "VALUE"));
    } else if (verb == "wait") {
      expectWords(words, 2, 2, line, "wait SECONDS");
      c.op = ScriptOp::Wait;
      c.seconds = number(words[1], line, "SECONDS");
      if (c.seconds < 0) throw ScriptError(line, "SECONDS cannot be negative");
    } else if (verb == "until") {
      expectWords(words, 2, 3, line, "until EVENT[|EVENT...] [TIMEOUT]");
      c.op = ScriptOp::Until;
      c.name = words[1];
      c.names = eventAlternatives(words[1], line);
      c.seconds = words.size() == 3 ? number(words[2], line, "TIMEOUT") : 300.0;
      if (c.seconds < 0) throw ScriptError(line, "TIMEOUT cannot be negative");
    } else {
      throw ScriptError(line, "unknown command \"" + verb + "\" (drag, touch, tap, slider, wait, until)");
    }
    commands.push_back(std::move(c));
  }
  return commands;
}

}  // namespace app
