#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

#include "engine/time/routine.h"

namespace engine {

/// Keeps the running routines of one world, each with its owner (an opaque key, the
/// behaviour that started it). Main thread only.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  /// Runs `routine` up to its first wait and keeps it if it did not finish.
  void start(const void* owner, Routine routine);
  /// Resumes every routine whose wait has ended at `nowSeconds` in frame `frame`. Routines
  /// started while this runs wait for the next call.
  void resumeDue(double nowSeconds, std::uint64_t frame);
  /// Ends the routines of `owner` (at once, or as soon as the one running suspends).
  void stopOwner(const void* owner);
  /// Ends every routine.
  void stopAll();

  std::size_t size() const { return entries_.size(); }
  double now() const { return nowSeconds_; }
  std::uint64_t frame() const { return frame_; }

  /// Where an exception escaping a routine goes; without a handler it is rethrown.
  void setErrorHandler(std::function<void(std::exception_ptr)> handler) { onError_ = std::move(handler); }

  /// Updated by the world as time passes, before ticks run.
  void setClock(double nowSeconds, std::uint64_t frame) {
    nowSeconds_ = nowSeconds;
    frame_ = frame;
  }

 private:
  struct Entry {
    Routine::Handle handle;
    const void* owner;
    bool stopped = false;
  };
  void resumeOne(Routine::Handle handle);
  void reap();

  std::vector<Entry> entries_;
  double nowSeconds_ = 0;
  std::uint64_t frame_ = 0;
  int running_ = 0;
  std::function<void(std::exception_ptr)> onError_;
};

}  // namespace engine
