#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/prefs/frame_log.h"
#include "engine/prefs/map_pref_store.h"
#include "engine/prefs/pref_commit_thread.h"
#include "engine/prefs/pref_map.h"
#include "engine/prefs/sqlite_pref_writer.h"
#include "engine/prefs/wal_checkpointer.h"

namespace engine {

/// Settings for SqlitePrefStore::open().
struct SqlitePrefStoreOptions {
  /// How long opening, flush() and each commit attempt wait for another process's lock on the file
  /// before failing; endFrame() never waits.
  std::chrono::milliseconds lockTimeout{2000};
  /// Largest size of the frame log, the file that keeps ended frames until the database has them.
  std::uint64_t frameLogBytes = std::uint64_t{4} << 20;
  /// When the WAL is copied back into the database file.
  WalCheckpointLimits checkpoints{};
  /// Wall clock used to name a file that is moved aside.
  std::function<std::chrono::system_clock::time_point()> clock = [] { return std::chrono::system_clock::now(); };
};

/// What SqlitePrefStore::open() found.
enum class OpenOutcome {
  /// The file was there and sound.
  Opened,
  /// There was no file and no backup; an empty store was created.
  Created,
  /// The file was unreadable; it was kept aside and the store started from the rows that still read
  /// in it, with the backup filling the keys they lack.
  Salvaged,
  /// The file was unreadable or missing; it was kept aside and the backup was loaded (nothing of the
  /// file read).
  RestoredFromBackup,
  /// The file was unreadable; it was kept aside and, with no usable backup, the store started empty.
  StartedEmpty,
  /// No store could be opened (the file may still be sound: locked, permissions, disk error).
  Failed,
};

/// The result of SqlitePrefStore::open(), for the caller to print once (stderr and developer log).
struct OpenReport {
  OpenOutcome outcome = OpenOutcome::Failed;
  /// One human-readable line; empty when there is nothing to tell.
  std::string message;
  /// Where an unreadable file was kept; empty when none was moved.
  std::filesystem::path asidePath;
};

/// The game's PrefStore: an in-memory map whose changes are made durable at the end of every frame that
/// wrote. Every method may be called from any thread; endFrame() normally runs on the main thread.
///
/// What is durable when (a write survives the process being killed, or crashing, from then on):
/// - once endFrame() or flush() has returned, every write made before it: its frame is in the frame
///   log, and a later opening puts it into the database if the commit thread had not;
/// - once flush() has returned with lastWriteError() empty, every write made before it is in the
///   database itself (flush() waits for the commit thread);
/// - except while the log refuses frames (full, a disk error): endFrame() then keeps the frame's writes
///   in memory, says why in lastWriteError() and tries again next frame, and flush() commits them and
///   waits for that.
/// Across a power cut the database stays consistent and the last frames may be lost.
/// When another process has the store open, the frame log is that process's: this store starts from
/// the database and the frames logged so far, and commits each of its own frames in endFrame() on the
/// calling thread (a frame that meets the other's write lock stays in memory, lastWriteError() says
/// why, and the next endFrame() tries again).
class SqlitePrefStore final : public MapPrefStore {
 public:
  /// Opens (creating parent folders and the file when missing) and checks the store at `path`: its
  /// integrity, its table and every row against the row's checksum. A bad file is renamed aside, never
  /// deleted, and the store starts from the rows that still read in it, with `<path>.bak` filling the
  /// keys they lack, or from the backup alone, or empty; the report says what was kept and what lost.
  /// After a sound opening the backup is refreshed. Frames in the log that the file lacks are added to
  /// it. Returns null only when outcome is Failed. Prints nothing.
  static std::unique_ptr<SqlitePrefStore> open(const std::filesystem::path& path, OpenReport& report,
                                               const SqlitePrefStoreOptions& options = {});

  /// The backup file kept beside the store at `path`.
  static std::filesystem::path backupPathFor(const std::filesystem::path& path);
  /// The frame log kept beside the store at `path` while the store is open.
  static std::filesystem::path frameLogPathFor(const std::filesystem::path& path);

  /// Flushes, then closes the file; removes the frame log once the database holds all of it, and then
  /// refreshes the backup.
  ~SqlitePrefStore() override;

  /// Makes this frame's writes durable as the class says, without waiting for the database; costs no
  /// file access when there were none.
  void endFrame() override;
  /// Like endFrame(), then waits (up to about the lockTimeout for another process's write lock) until
  /// every write so far is in the database or the attempt failed.
  void flush() override;

  /// Why the latest frame could not be logged, or else why the latest commit to the database failed;
  /// empty once everything handed over so far has been committed without error. Failed commits are
  /// retried by the commit thread, failed frames by the next endFrame() or flush().
  std::string lastWriteError() const;
  /// Why the latest frame is in neither the frame log nor the database (it stays in memory and is
  /// tried again); empty when every frame so far survives a kill. A failed commit of logged frames
  /// is not such a reason: the log keeps them for the commit thread or the next opening.
  std::string unsavedReason() const override;
  /// Ends the frame as flush() does, but without waiting for its commit, then copies the database, once
  /// it holds every write made so far, to the backup on the commit thread; returns without waiting. Without a commit thread (another
  /// process has the frame log) the copy is made here. The backup is replaced only by a copy that
  /// passes an opening's checks.
  void refreshBackup() override;

 private:
  SqlitePrefStore(PrefDbWriter writer, std::vector<PrefEntry> initial, std::chrono::milliseconds lockTimeout,
                  std::filesystem::path backupPath);

  /// Takes the frame's changes and hands them to the log and the commit thread; when the log refuses
  /// them, hands them on unlogged if `orUnlogged`, else keeps them for the next frame. Waits for the
  /// commit thread's lock only when `orUnlogged`.
  void handOver(bool orUnlogged);
  /// Without a frame log: commits the changes on the calling thread.
  void commitHere(std::chrono::milliseconds lockWait);

  const std::chrono::milliseconds lockTimeout_;
  const std::filesystem::path backupPath_;
  /// Held from taking a frame's changes until they are handed on (or committed, without a log), so
  /// frames are numbered, logged and committed in the order they ended.
  mutable std::mutex frameMutex_;
  PrefDbWriter writer_;
  /// Declared after writer_: unhooks from the writer's connection before that closes.
  std::unique_ptr<WalCheckpointer> checkpointer_;
  /// Null when another process has the log; the store then commits in endFrame().
  std::unique_ptr<FrameLog> log_;
  /// The number of the last frame logged.
  std::uint64_t lastFrame_ = 0;
  /// Why the latest frame could not be logged (or, without a log, why the latest commit failed).
  std::string handError_;
  /// Frames the log refused so far.
  std::uint64_t handFailures_ = 0;
  /// Logged frames not yet queued because the commit thread held its lock; queued with the next.
  std::vector<LoggedFrame> outbox_;
  /// Declared last: stops before anything it uses goes.
  std::unique_ptr<PrefCommitThread> committer_;
};

}  // namespace engine
