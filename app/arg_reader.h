#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace app {

/// A command line that cannot be carried out as given; the program prints it and exits 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Walks the words of a command line left to right.
class ArgReader {
 public:
  explicit ArgReader(std::vector<std::string> words) : words_(std::move(words)) {}

  bool done() const { return next_ >= words_.size(); }
  /// The next word without taking it; empty when done.
  std::string_view peek() const { return done() ? std::string_view{} : std::string_view(words_[next_]); }
  /// Takes the next word; throws UsageError naming `what` when there is none.
  std::string take(std::string_view what);
  /// Takes the next word if it equals `word`.
  bool accept(std::string_view word);
  /// Takes `--name VALUE` or `--name=VALUE` if the next word is that option.
  std::optional<std::string> acceptOption(std::string_view name);
  /// Throws UsageError if words remain.
  void expectDone() const;

 private:
  std::vector<std::string> words_;
  std::size_t next_ = 0;
};

}  // namespace app
