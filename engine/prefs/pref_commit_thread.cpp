/*
 * Carries frames from callers to the database through one worker thread. Callers append to handed_
 * under mutex_ and signal wake_; run() swaps that queue out, folds it into one pending change set,
 * commits it with the lock released, then records the outcome under the lock and signals
 * attemptEnded_. Progress is counted in frames handed over, not in frame numbers, because numbers
 * may repeat.
 */
#include "engine/prefs/pref_commit_thread.h"

#include <utility>

#include "engine/prefs/sqlite_pref_file.h"

namespace engine {
namespace {

/// How long the thread lets a failed commit rest before trying it again unasked.
constexpr std::chrono::milliseconds kRetryPause{100};

}  // namespace

PrefCommitThread::PrefCommitThread(PrefDbWriter& writer, std::chrono::milliseconds lockWait, std::uint64_t committed)
    : writer_(writer),
      lockWait_(lockWait),
      committed_(committed),
      thread_([this] { run(); }) {}

PrefCommitThread::~PrefCommitThread() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void PrefCommitThread::queue(std::vector<LoggedFrame>& frames) {
  handCount_ += frames.size();
  for (LoggedFrame& frame : frames) {
    handed_.push_back(std::move(frame));
  }
  frames.clear();
}

void PrefCommitThread::hand(std::vector<LoggedFrame>& frames) {
  {
    const std::lock_guard lock(mutex_);
    queue(frames);
  }
  wake_.notify_one();
}

bool PrefCommitThread::tryHand(std::vector<LoggedFrame>& frames) {
  {
    const std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock.owns_lock()) {
      return false;
    }
    queue(frames);
  }
  wake_.notify_one();
  return true;
}

bool PrefCommitThread::waitForCommit() {
  std::unique_lock lock(mutex_);
  // Fixed on entry, so frames that other threads hand over later do not lengthen this wait.
  const std::uint64_t target = handCount_;
  if (committedHands_ >= target) {
    return true;
  }
  const std::uint64_t request = ++requests_;
  wake_.notify_one();
  // Waits for an answer, not for success, so a failed attempt also releases the caller. If this is
  // request 3 and the running attempt had read 2, its end sets answered_ to 2 and the wait goes on
  // to the next attempt.
  attemptEnded_.wait(lock, [&] { return answered_ >= request; });
  return committedHands_ >= target;
}

std::string PrefCommitThread::lastError() const {
  const std::lock_guard lock(mutex_);
  return lastError_;
}

void PrefCommitThread::requestSnapshot(std::filesystem::path target) {
  {
    const std::lock_guard lock(mutex_);
    snapshotTarget_ = std::move(target);
    snapshotAfter_ = handCount_;
  }
  wake_.notify_one();
}

void PrefCommitThread::run() {
  LoggedFrame pending;
  bool hasPending = false;
  std::vector<LoggedFrame> taken;
  std::unique_lock lock(mutex_);
  for (;;) {
    const auto due = [&] {
      // While failing_ is set, new frames alone do not cut the pause short; a stop or a waiting
      // caller does.
      return stopping_ || requests_ > answered_ || (!handed_.empty() && !failing_) ||
             (snapshotTarget_ && committedHands_ >= snapshotAfter_);
    };
    if (failing_) {
      // A failed commit is tried again after the pause even when nothing new arrives.
      if (!wake_.wait_for(lock, kRetryPause, due)) {
        failing_ = false;
      }
    } else {
      wake_.wait(lock, due);
    }
    // With frames still queued, one last attempt is made; the queue is then empty and the loop
    // ends here, even if that attempt failed.
    if (stopping_ && handed_.empty()) {
      return;
    }
    // Folded outside the lock: hand() never waits for more than the swap.
    taken.swap(handed_);
    // Read under the same lock as the swap, so frames arriving during the commit are not counted
    // as part of it.
    const std::uint64_t takenHands = handCount_;
    const std::uint64_t request = requests_;
    std::string error;
    if (hasPending || !taken.empty()) {
      lock.unlock();
      for (LoggedFrame& frame : taken) {
        appendChanges(pending.changes, std::move(frame.changes));
        pending.number = frame.number;
        hasPending = true;
      }
      taken.clear();
      error = writer_.commit(pending.changes, lockWait_, pending.number);
      if (error.empty()) {
        committed_.store(pending.number, std::memory_order_release);
        pending.changes = PrefChanges{};
        hasPending = false;
      }
      lock.lock();
      if (error.empty()) {
        // Correct for older frames too, since pending still held whatever earlier attempts failed
        // to commit.
        committedHands_ = takenHands;
      }
    }
    failing_ = !error.empty();
    lastError_ = std::move(error);
    answered_ = request;
    attemptEnded_.notify_all();
    if (snapshotTarget_ && committedHands_ >= snapshotAfter_ && !stopping_) {
      // Moved out before unlocking, because requestSnapshot() may store a new target during the
      // copy.
      const std::filesystem::path target = std::move(*snapshotTarget_);
      snapshotTarget_.reset();
      lock.unlock();
      // A failed copy leaves the previous backup, which is sound; the next request tries again.
      writeSnapshot(writer_.db(), target);
      lock.lock();
    }
  }
}

}  // namespace engine
