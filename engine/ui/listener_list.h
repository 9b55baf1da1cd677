#pragma once

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// Listener id handed out by add(); never 0.
using ListenerId = std::uint64_t;

/// Callbacks kept in the order they were added. Notifying calls a copy of the list taken at
/// that moment, so a listener may add or remove listeners or have the owner destroyed: the list
/// itself is not touched after the copy. A listener that throws is reported to `onError` with
/// its message and the rest still run. Main thread only.
template <class... Args>
class ListenerList {
 public:
  using Listener = std::function<void(Args...)>;
  using ErrorSink = std::function<void(const std::string& message)>;

  ListenerId add(Listener listener) {
    const ListenerId id = nextId_++;
    entries_.emplace_back(id, std::move(listener));
    return id;
  }
  /// False when no listener has that id.
  bool remove(ListenerId id) {
    const auto it = std::find_if(entries_.begin(), entries_.end(), [id](const auto& e) { return e.first == id; });
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
  }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  void notify(const ErrorSink& onError, Args... args) const {
    const std::vector<std::pair<ListenerId, Listener>> snapshot = entries_;
    for (const auto& entry : snapshot) {
      try {
        entry.second(args...);
      } catch (const std::exception& error) {
        if (onError) onError(error.what());
      } catch (...) {
        if (onError) onError("unknown exception");
      }
    }
  }

 private:
  std::vector<std::pair<ListenerId, Listener>> entries_;
  ListenerId nextId_ = 1;
};

}  // namespace engine
