#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/frame_log.h"
#include "engine/prefs/pref_changes.h"
#include "engine/prefs/sqlite_pref_writer.h"

namespace engine {

/// Puts handed frames into the database on a thread of its own, in the order they were handed. Frames
/// waiting together go in one transaction; a failed commit keeps them and is tried again (at the next
/// hand-over after a pause, or at once for waitForCommit()). Every method may be called from any thread.
class PrefCommitThread {
 public:
  /// Starts the thread on `writer`, which must outlive this object and is used by nothing else
  /// meanwhile. Frames up to `committed` are in its database already. Throws std::system_error when no
  /// thread can be started.
  PrefCommitThread(PrefDbWriter& writer, std::chrono::milliseconds lockWait, std::uint64_t committed);
  /// Ends the commit in progress and whatever was handed before this call, then joins the thread.
  /// Frames still not committed stay uncommitted (their log keeps them).
  ~PrefCommitThread();
  PrefCommitThread(const PrefCommitThread&) = delete;
  PrefCommitThread& operator=(const PrefCommitThread&) = delete;
  PrefCommitThread(PrefCommitThread&&) = delete;
  PrefCommitThread& operator=(PrefCommitThread&&) = delete;

  /// Queues `frames` (each numbered at least as the one before it: an equal number adds changes that no
  /// log holds to that frame) and empties it; returns without waiting for the database.
  void hand(std::vector<LoggedFrame>& frames);
  /// Like hand(), but only when that does not wait for the thread (which may be holding its lock):
  /// false, with `frames` left as they were, when it would.
  bool tryHand(std::vector<LoggedFrame>& frames);
  /// Waits until a commit attempt that includes every frame handed so far has ended, unless they are
  /// all committed already. True when they are.
  bool waitForCommit();
  /// The number of the last frame in the database.
  std::uint64_t committed() const noexcept { return committed_.load(std::memory_order_acquire); }
  /// Why the latest commit attempt failed; empty when it succeeded.
  std::string lastError() const;
  /// Once every frame handed so far is in the database, copies it to `target` with writeSnapshot(), on
  /// the thread; returns at once. A request not yet done is replaced. Not done if the thread stops
  /// first.
  void requestSnapshot(std::filesystem::path target);

 private:
  void run();
  /// Moves `frames` into the queue; the caller holds mutex_.
  void queue(std::vector<LoggedFrame>& frames);

  PrefDbWriter& writer_;
  const std::chrono::milliseconds lockWait_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable attemptEnded_;
  std::vector<LoggedFrame> handed_;
  /// Frames handed so far, and how many of them are in the database.
  std::uint64_t handCount_ = 0;
  std::uint64_t committedHands_ = 0;
  std::atomic<std::uint64_t> committed_;
  /// waitForCommit() calls so far, and the latest of them that an ended attempt answered.
  std::uint64_t requests_ = 0;
  std::uint64_t answered_ = 0;
  /// Where the requested snapshot goes, and how many hands it waits for.
  std::optional<std::filesystem::path> snapshotTarget_;
  std::uint64_t snapshotAfter_ = 0;
  bool failing_ = false;
  bool stopping_ = false;
  std::string lastError_;
  std::thread thread_;
};

}  // namespace engine
