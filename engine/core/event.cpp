/*
 * Turns an event into a single line of JSON by appending to one string. toJsonLine() writes time,
 * frame and name, then the fields in their stored order; appendValue() picks the form by the type
 * the variant holds, sending doubles to appendNumber() and texts to jsonQuote(). Line breaks
 * inside texts are escaped, which keeps the event on one line.
 */
#include "engine/core/event.h"

#include <cmath>
#include <cstdio>

#include "engine/core/number_text.h"

namespace engine {

// A linear search: with duplicate keys the first one wins, while toJsonLine() writes them all.
const EventValue* Event::field(std::string_view key) const {
  for (const EventField& f : fields) {
    if (f.key == key) return &f.value;
  }
  return nullptr;
}

std::string jsonQuote(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out.push_back('"');
  for (const char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        // Compared as unsigned, because a byte of a UTF-8 sequence is negative where char is
        // signed and would pass for a control character. Such bytes are copied unchanged.
        if (static_cast<unsigned char>(c) < 0x20) {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
          out += buffer;
        } else {
          out.push_back(c);
        }
    }
  }
  out.push_back('"');
  return out;
}

namespace {

void appendNumber(std::string& out, double value) {
  // JSON has no way to write infinity or NaN as a number.
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  // Values that came from 32-bit floats print as those floats would, so 0.1f reads 0.1.
  const auto asFloat = static_cast<float>(value);
  // A double of 0.1 changes when narrowed to float, so it takes the second branch; 0.5 is the same
  // in both types and takes the first.
  out += static_cast<double>(asFloat) == value ? shortestText(asFloat) : shortestText(value);
}

void appendValue(std::string& out, const EventValue& value) {
  std::visit(
      [&out](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::nullptr_t>) {
          out += "null";
        } else if constexpr (std::is_same_v<T, bool>) {
          out += v ? "true" : "false";
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
          out += std::to_string(v);
        } else if constexpr (std::is_same_v<T, double>) {
          appendNumber(out, v);
        } else if constexpr (std::is_same_v<T, std::string>) {
          out += jsonQuote(v);
        } else if constexpr (std::is_same_v<T, StringList>) {
          out.push_back('[');
          for (std::size_t i = 0; i < v.size(); ++i) {
            if (i > 0) out.push_back(',');
            out += jsonQuote(v[i]);
          }
          out.push_back(']');
        } else {
          out.push_back('{');
          for (std::size_t i = 0; i < v.size(); ++i) {
            if (i > 0) out.push_back(',');
            out += jsonQuote(v[i].first);
            out.push_back(':');
            out += jsonQuote(v[i].second);
          }
          out.push_back('}');
        }
      },
      value);
}

}  // namespace

// An event "hit" at 1.5 seconds in frame 90 with an integer field n of 3 gives
// {"t":1.5000,"frame":90,"ev":"hit","n":3}.
std::string toJsonLine(const Event& event) {
  std::string out = "{\"t\":";
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.4f", event.timeSeconds);
  out += buffer;
  out += ",\"frame\":";
  out += std::to_string(event.frame);
  out += ",\"ev\":";
  out += jsonQuote(event.name);
  for (const EventField& f : event.fields) {
    out.push_back(',');
    out += jsonQuote(f.key);
    out.push_back(':');
    appendValue(out, f.value);
  }
  out.push_back('}');
  return out;
}

}  // namespace engine
