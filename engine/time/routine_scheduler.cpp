#include "engine/time/routine_scheduler.h"

#include <algorithm>

namespace engine {

namespace {
// Frame times add up in doubles; a wait of 0.5 s after thirty frames of 1/60 s must end.
constexpr double kWakeToleranceSeconds = 1e-9;
}  // namespace

RoutineScheduler::~RoutineScheduler() { stopAll(); }

void RoutineScheduler::start(const void* owner, Routine routine) {
  Routine::Handle handle = routine.release();
  if (!handle) return;
  handle.promise().scheduler = this;
  entries_.push_back(Entry{.handle = handle, .owner = owner});
  resumeOne(handle);
  if (running_ == 0) reap();
}

void RoutineScheduler::resumeOne(Routine::Handle handle) {
  ++running_;
  handle.resume();
  --running_;
  if (std::exception_ptr error = std::exchange(handle.promise().error, nullptr)) {
    if (!onError_) std::rethrow_exception(error);
    onError_(error);
  }
}

void RoutineScheduler::resumeDue(double nowSeconds, std::uint64_t frame) {
  setClock(nowSeconds, frame);
  // Routines started while this runs are appended and wait for the next call.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (entries_[i].stopped || entries_[i].handle.done()) continue;
    const auto& promise = entries_[i].handle.promise();
    if (promise.suspendedFrame >= frame) continue;
    const bool due = promise.wake != Routine::promise_type::Wake::AtTime ||
                     nowSeconds + kWakeToleranceSeconds >= promise.wakeTimeSeconds;
    if (due) resumeOne(entries_[i].handle);
  }
  if (running_ == 0) reap();
}

void RoutineScheduler::stopOwner(const void* owner) {
  for (Entry& entry : entries_) {
    if (entry.owner == owner) entry.stopped = true;
  }
  if (running_ == 0) reap();
}

void RoutineScheduler::stopAll() {
  for (Entry& entry : entries_) entry.stopped = true;
  if (running_ == 0) reap();
}

void RoutineScheduler::reap() {
  // Destroying a coroutine frame may run destructors that start or stop routines, so take
  // the finished entries out of the list before destroying them.
  std::vector<Routine::Handle> finished;
  std::erase_if(entries_, [&finished](const Entry& entry) {
    if (entry.stopped || entry.handle.done()) {
      finished.push_back(entry.handle);
      return true;
    }
    return false;
  });
  for (Routine::Handle handle : finished) handle.destroy();
}

}  // namespace engine
