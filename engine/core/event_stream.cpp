/*
 * Stamps events and calls the listeners under two locks: listenersMutex_ is held briefly around
 * the list, deliveryMutex_ for a whole delivery.
 */
#include "engine/core/event_stream.h"

#include <algorithm>

namespace engine {

EventStream::ListenerId EventStream::subscribe(Listener listener) {
  std::lock_guard lock(listenersMutex_);
  const ListenerId id = nextId_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void EventStream::unsubscribe(ListenerId id) {
  std::lock_guard lock(listenersMutex_);
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void EventStream::emit(std::string name, std::vector<EventField> fields) {
  Event event{.name = std::move(name),
              .fields = std::move(fields),
              .timeSeconds = timeSeconds_.load(),
              .frame = frame_.load()};
  // Delivery is serialised so that events from two threads never interleave inside a listener.
  std::lock_guard delivery(deliveryMutex_);
  // A copy, so listenersMutex_ is free while listeners run and they can subscribe or unsubscribe.
  // A listener removed meanwhile still receives this event.
  std::vector<std::pair<ListenerId, Listener>> listeners;
  {
    std::lock_guard lock(listenersMutex_);
    listeners = listeners_;
  }
  // A listener that emits re-enters on the same thread, hence the recursive mutex; the inner event
  // is delivered in full before the outer one goes on.
  for (const auto& [id, listener] : listeners) listener(event);
}

void EventStream::setClock(double timeSeconds, std::uint64_t frame) {
  timeSeconds_.store(timeSeconds);
  frame_.store(frame);
}

}  // namespace engine
