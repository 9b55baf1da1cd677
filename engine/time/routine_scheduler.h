#pragma once
// Routines are kept in the order they were started, which is the order a frame resumes the due
// ones in, and are also queued by when their wait ends, so a frame touches only those that are
// due (and the ones finished or stopped since the last frame).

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
  /// Resumes, in the order they were started, every routine whose wait has ended at
  /// `nowSeconds` in frame `frame`. Routines started while this runs wait for the next call.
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
    std::uint64_t startOrder;
    bool stopped = false;
  };
  /// A suspended routine's place in the wake queue; may outlive its entry (then it is dropped).
  struct Waiting {
    bool atTime;
    double wakeTimeSeconds;
    std::uint64_t startOrder;
  };
  static bool wakesLater(const Waiting& a, const Waiting& b);

  void resumeOne(Routine::Handle handle);
  void enqueue(const Entry& entry);
  Entry* find(std::uint64_t startOrder);
  void reap();

  std::vector<Entry> entries_;  ///< in start order
  std::vector<Waiting> queue_;  ///< a heap, the earliest wake on top
  std::vector<std::uint64_t> due_;      ///< scratch of resumeDue(), kept for its capacity
  std::vector<Waiting> notYet_;         ///< scratch of resumeDue(), kept for its capacity
  std::uint64_t nextStartOrder_ = 0;
  bool reapPending_ = false;
  double nowSeconds_ = 0;
  std::uint64_t frame_ = 0;
  int running_ = 0;
  std::function<void(std::exception_ptr)> onError_;
};

}  // namespace engine
