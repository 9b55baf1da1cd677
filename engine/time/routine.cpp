/*
 * Gives each coroutine frame a single owner and records in its promise, at each wait, what the
 * scheduler later reads to decide when to resume it.
 */
#include "engine/time/routine.h"

#include "engine/time/routine_scheduler.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void WaitSeconds::await_suspend(Routine::Handle handle) const noexcept {
  auto& promise = handle.promise();
  promise.wake = Routine::promise_type::Wake::AtTime;
  // With the scheduler's clock at 10, a wait of 0.5 wakes at 10.5; with no scheduler the clock
  // counts as 0.
  promise.wakeTimeSeconds = (promise.scheduler ? promise.scheduler->now() : 0.0) + seconds;
  promise.suspendedFrame = promise.scheduler ? promise.scheduler->frame() : 0;
}

void NextFrame::await_suspend(Routine::Handle handle) const noexcept {
  auto& promise = handle.promise();
  promise.wake = Routine::promise_type::Wake::NextFrame;
  promise.suspendedFrame = promise.scheduler ? promise.scheduler->frame() : 0;
}

}  // namespace engine
