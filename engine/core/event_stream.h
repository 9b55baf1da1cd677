#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/event.h"

namespace engine {

/// Fans events out to listeners. Emitting is safe from any thread; listeners run on the
/// emitting thread, one event at a time, in subscription order; a listener may emit or
/// subscribe in turn.
class EventStream {
 public:
  using Listener = std::function<void(const Event&)>;
  using ListenerId = std::uint64_t;

  ListenerId subscribe(Listener listener);
  void unsubscribe(ListenerId id);

  /// Stamps the event with the current game time and frame and hands it to every listener.
  void emit(std::string name, std::vector<EventField> fields = {});

  /// Called by the world as time passes; events are stamped with these.
  void setClock(double timeSeconds, std::uint64_t frame);

 private:
  std::mutex listenersMutex_;
  std::recursive_mutex deliveryMutex_;
  std::vector<std::pair<ListenerId, Listener>> listeners_;
  ListenerId nextId_ = 1;
  std::atomic<double> timeSeconds_{0};
  std::atomic<std::uint64_t> frame_{0};
};

}  // namespace engine
