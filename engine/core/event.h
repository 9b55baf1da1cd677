#pragma once
// What the engine and the game report as it happens: one named event with ordered fields.
// The same stream feeds the simulator's output, a log file or tests.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using StringList = std::vector<std::string>;
using StringPairs = std::vector<std::pair<std::string, std::string>>;

/// One field value: null, a flag, an integer, a number, a text, a list of texts, or an
/// ordered map of text to text.
using EventValue =
    std::variant<std::nullptr_t, bool, std::int64_t, double, std::string, StringList, StringPairs>;

struct EventField {
  std::string key;
  EventValue value;
};

struct Event {
  std::string name;
  std::vector<EventField> fields;
  double timeSeconds = 0;  ///< game seconds since the run began (scaled time)
  std::uint64_t frame = 0;

  /// The value of field `key`, or null when there is none.
  const EventValue* field(std::string_view key) const;
};

/// The event as one line of JSON: {"t":…,"frame":…,"ev":name, fields…}.
std::string toJsonLine(const Event& event);

/// `text` as a JSON string literal, quotes included.
std::string jsonQuote(std::string_view text);

}  // namespace engine
