#include "engine/time/routine_scheduler.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {
// Frame times add up in doubles; a wait of 0.5 s after thirty frames of 1/60 s must end.
constexpr double kWakeToleranceSeconds = 1e-9;
}  // namespace

RoutineScheduler::~RoutineScheduler() { stopAll(); }

bool RoutineScheduler::wakesLater(const Waiting& a, const Waiting& b) {
  // Waits for the next frame come first, then timed waits by their end; a wait that never
  // ends (NaN) last, so the order stays strict.
  const auto rank = [](const Waiting& w) { return !w.atTime ? 0 : std::isnan(w.wakeTimeSeconds) ? 2 : 1; };
  const int rankA = rank(a);
  const int rankB = rank(b);
  if (rankA != rankB) return rankA > rankB;
  return rankA == 1 && a.wakeTimeSeconds > b.wakeTimeSeconds;
}

void RoutineScheduler::start(const void* owner, Routine routine) {
  Routine::Handle handle = routine.release();
  if (!handle) return;
  handle.promise().scheduler = this;
  const std::uint64_t order = nextStartOrder_++;
  entries_.push_back(Entry{.handle = handle, .owner = owner, .startOrder = order});
  resumeOne(handle);
  if (const Entry* entry = find(order); entry && !entry->stopped && !handle.done()) enqueue(*entry);
  if (running_ == 0) reap();
}

void RoutineScheduler::resumeOne(Routine::Handle handle) {
  ++running_;
  handle.resume();
  --running_;
  if (handle.done()) reapPending_ = true;
  if (std::exception_ptr error = std::exchange(handle.promise().error, nullptr)) {
    if (!onError_) std::rethrow_exception(error);
    onError_(error);
  }
}

void RoutineScheduler::enqueue(const Entry& entry) {
  const auto& promise = entry.handle.promise();
  queue_.push_back(Waiting{.atTime = promise.wake == Routine::promise_type::Wake::AtTime,
                           .wakeTimeSeconds = promise.wakeTimeSeconds,
                           .startOrder = entry.startOrder});
  std::push_heap(queue_.begin(), queue_.end(), wakesLater);
}

RoutineScheduler::Entry* RoutineScheduler::find(std::uint64_t startOrder) {
  const auto found = std::lower_bound(entries_.begin(), entries_.end(), startOrder,
                                      [](const Entry& entry, std::uint64_t order) { return entry.startOrder < order; });
  return found != entries_.end() && found->startOrder == startOrder ? &*found : nullptr;
}

void RoutineScheduler::resumeDue(double nowSeconds, std::uint64_t frame) {
  setClock(nowSeconds, frame);
  // Take every routine whose wait has ended off the queue; one that suspended in this very
  // frame goes back on and waits for the next call.
  std::vector<std::uint64_t> due = std::exchange(due_, {});
  due.clear();
  notYet_.clear();
  while (!queue_.empty()) {
    const Waiting& top = queue_.front();
    if (top.atTime && !(nowSeconds + kWakeToleranceSeconds >= top.wakeTimeSeconds)) break;
    std::pop_heap(queue_.begin(), queue_.end(), wakesLater);
    const Waiting waiting = queue_.back();
    queue_.pop_back();
    const Entry* entry = find(waiting.startOrder);
    if (!entry || entry->stopped || entry->handle.done()) continue;
    if (entry->handle.promise().suspendedFrame >= frame) {
      notYet_.push_back(waiting);
    } else {
      due.push_back(waiting.startOrder);
    }
  }
  for (const Waiting& waiting : notYet_) {
    queue_.push_back(waiting);
    std::push_heap(queue_.begin(), queue_.end(), wakesLater);
  }
  std::sort(due.begin(), due.end());

  // Routines started while this runs are queued after the due ones were taken off, so they
  // wait for the next call.
  for (std::size_t i = 0; i < due.size(); ++i) {
    const Entry* entry = find(due[i]);
    if (!entry || entry->stopped || entry->handle.done()) continue;
    const Routine::Handle handle = entry->handle;
    try {
      resumeOne(handle);
    } catch (...) {
      for (std::size_t j = i + 1; j < due.size(); ++j) {
        if (const Entry* left = find(due[j]); left && !left->stopped && !left->handle.done()) enqueue(*left);
      }
      due_ = std::move(due);
      throw;
    }
    if (const Entry* after = find(due[i]); after && !after->stopped && !handle.done()) enqueue(*after);
  }
  due_ = std::move(due);
  if (running_ == 0) reap();
}

void RoutineScheduler::stopOwner(const void* owner) {
  for (Entry& entry : entries_) {
    if (entry.owner == owner) {
      entry.stopped = true;
      reapPending_ = true;
    }
  }
  if (running_ == 0) reap();
}

void RoutineScheduler::stopAll() {
  for (Entry& entry : entries_) entry.stopped = true;
  queue_.clear();
  reapPending_ = true;
  if (running_ == 0) reap();
}

void RoutineScheduler::reap() {
  if (!reapPending_) return;
  reapPending_ = false;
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
  // Queue places of stopped routines are dropped as they come due; drop them sooner when they
  // outnumber the live ones.
  if (queue_.size() > 2 * entries_.size() + 16) {
    std::erase_if(queue_, [this](const Waiting& waiting) {
      const Entry* entry = find(waiting.startOrder);
      return !entry || entry->stopped;
    });
    std::make_heap(queue_.begin(), queue_.end(), wakesLater);
  }
  for (Routine::Handle handle : finished) handle.destroy();
}

}  // namespace engine
