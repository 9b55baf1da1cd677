/*
 * Consumes command-line words through one cursor, next_, which only moves forward. A word that
 * does not match leaves it in place, so a caller can try one option after another on the same
 * word.
 */
#include "app/arg_reader.h"

namespace app {

std::string ArgReader::take(std::string_view what) {
  if (done()) throw UsageError("missing " + std::string(what));
  return words_[next_++];
}

bool ArgReader::accept(std::string_view word) {
  if (done() || words_[next_] != word) return false;
  ++next_;
  return true;
}

std::optional<std::string> ArgReader::acceptOption(std::string_view name) {
  if (done()) return std::nullopt;
  const std::string& word = words_[next_];
  if (word == name) {
    ++next_;
    if (done()) throw UsageError(std::string(name) + " needs a value");
    return words_[next_++];
  }
  // "--size=540x960" gives "540x960" and "--size=" gives an empty string, which the caller must
  // check; "--sizes=1" is not taken for --size.
  if (word.size() > name.size() && word.starts_with(name) && word[name.size()] == '=') {
    ++next_;
    return word.substr(name.size() + 1);
  }
  return std::nullopt;
}

void ArgReader::expectDone() const {
  if (!done()) throw UsageError("unexpected argument \"" + words_[next_] + "\"");
}

}  // namespace app
