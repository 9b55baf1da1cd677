// Durability. Writes land in an in-memory map (reads never touch the disk) that also records, per key,
// what changed since the last hand-over. endFrame() writes those changes as one record to the frame
// log (one pwrite() into pages the kernel holds, which outlives the process being killed, as a WAL
// commit does) and queues them for PrefCommitThread, which commits queued frames in order, one
// transaction for all that wait, on its own thread. Each commit also records the number of the last
// frame it holds, so an opening adds to the database exactly the logged frames it lacks. The main
// thread thus never runs SQLite in a frame: preparing statements, the first transaction, a WAL that
// starts over (and the fsync of its header) all fall on the commit thread. Checkpoints and their
// fsyncs run on WalCheckpointer's thread and connection, as before. The file is in WAL mode with
// synchronous=NORMAL: across a power cut WAL keeps the file consistent and loses at most the last
// commits, and the log, never synced either, adds nothing to that.
//
// Opening. A file SQLite cannot read, or that fails quick_check, or whose table or rows have the wrong
// shape, is renamed aside (never deleted) with its companions and the store starts from the backup, a
// snapshot taken with the backup API after every sound opening, or else empty. Errors that say nothing
// about the content (locks, permissions, I/O) fail the opening and leave every file as it was.
#include "engine/prefs/sqlite_pref_store.h"

#include <system_error>
#include <utility>

#include "engine/prefs/pref_changes.h"
#include "engine/prefs/sqlite_pref_file.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

/// How the store was started again after its file turned out unreadable or missing.
struct Restart {
  OpenOutcome outcome = OpenOutcome::Failed;
  /// What was done, for the report ("started from the backup of ...").
  std::string how;
  /// Why nothing could be done, when outcome is Failed.
  std::string failure;
};

std::string modificationTime(const fs::path& path) {
  std::error_code error;
  const fs::file_time_type written = fs::last_write_time(path, error);
  if (error) {
    return "an unknown date";
  }
  return formatUtc(
      std::chrono::time_point_cast<std::chrono::system_clock::duration>(std::chrono::file_clock::to_sys(written)),
      "%Y-%m-%d %H:%M UTC");
}

/// Puts the backup in place of the (already moved or missing) file at `path`, or leaves it absent so
/// the store starts empty. An unreadable backup is moved aside too.
Restart restart(const fs::path& path, const fs::path& backup, bool hasBackup, const SqlitePrefStoreOptions& options) {
  if (!hasBackup) {
    return {.outcome = OpenOutcome::StartedEmpty, .how = "started empty", .failure = {}};
  }
  PrefFile saved = openPrefFile(backup, {.writable = false, .requireTable = true, .lockTimeout = options.lockTimeout});
  if (saved.fault == PrefFileFault::None) {
    const std::string taken = modificationTime(backup);
    if (std::string error = writeSnapshot(saved.db.get(), path); !error.empty()) {
      return {.outcome = OpenOutcome::Failed, .how = {}, .failure = "restoring " + backup.string() + ": " + error};
    }
    return {.outcome = OpenOutcome::RestoredFromBackup, .how = "started from the backup of " + taken, .failure = {}};
  }
  if (saved.fault == PrefFileFault::Failed) {
    return {.outcome = OpenOutcome::Failed, .how = {}, .failure = "reading " + backup.string() + ": " + saved.detail};
  }
  saved.db.reset();
  std::error_code error;
  const fs::path aside = moveAside(backup, options.clock(), error);
  if (error) {
    return {.outcome = OpenOutcome::Failed,
            .how = {},
            .failure = "its backup is unreadable too and could not be moved aside: " + error.message()};
  }
  return {
      .outcome = OpenOutcome::StartedEmpty,
      .how = "started empty (its backup was unreadable too: " + saved.detail + "; kept it as " + aside.string() + ")",
      .failure = {}};
}

}  // namespace

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::open(const fs::path& path, OpenReport& report,
                                                       const SqlitePrefStoreOptions& options) {
  report = OpenReport{};
  const std::string name = "preference store " + path.string();
  const auto fail = [&](const std::string& why) {
    report.outcome = OpenOutcome::Failed;
    report.message = name + " could not be opened: " + why;
    if (!report.asidePath.empty()) {
      report.message += "; the unreadable file was kept as " + report.asidePath.string();
    }
    return std::unique_ptr<SqlitePrefStore>();
  };

  std::error_code error;
  if (path.has_parent_path()) {
    fs::create_directories(path.parent_path(), error);
    if (error) {
      return fail("creating its folder: " + error.message());
    }
  }
  const fs::path backup = backupPathFor(path);
  const bool existed = fs::exists(path, error);
  const bool hasBackup = !error && fs::exists(backup, error);
  if (error) {
    return fail(error.message());
  }

  PrefFile file;
  std::string whatHappened;
  if (existed || !hasBackup) {
    file = openPrefFile(path, {.writable = true, .requireTable = hasBackup, .lockTimeout = options.lockTimeout});
    if (file.fault == PrefFileFault::Failed) {
      return fail(file.detail);
    }
    if (file.fault == PrefFileFault::Unreadable) {
      report.asidePath = moveAside(path, options.clock(), error);
      if (error) {
        return fail("it is unreadable (" + file.detail + ") and could not be moved aside: " + error.message());
      }
      whatHappened = "was unreadable (" + file.detail + "); kept it as " + report.asidePath.string() + " and ";
    }
  } else {
    whatHappened = "was missing; ";
  }

  report.outcome = existed ? OpenOutcome::Opened : OpenOutcome::Created;
  if (!whatHappened.empty()) {
    const Restart restarted = restart(path, backup, hasBackup, options);
    if (restarted.outcome == OpenOutcome::Failed) {
      return fail(restarted.failure);
    }
    file = openPrefFile(path, {.writable = true, .requireTable = false, .lockTimeout = options.lockTimeout});
    if (file.fault != PrefFileFault::None) {
      return fail("after recovery: " + file.detail);
    }
    report.outcome = restarted.outcome;
    report.message = name + " " + whatHappened + restarted.how;
  }

  std::string writerError;
  std::optional<PrefDbWriter> writer = PrefDbWriter::create(std::move(file.db), writerError);
  if (!writer) {
    return fail(writerError);
  }
  // Problems that leave a working store are added to the report's line.
  const auto note = [&](const std::string& problem) {
    report.message += (report.message.empty() ? name + ": " : std::string("; ")) + problem;
  };
  if (std::string backupError = writeSnapshot(writer->db(), backup); !backupError.empty()) {
    note("could not refresh its backup " + backup.string() + ": " + backupError);
  }

  std::vector<LoggedFrame> logged;
  FrameLogOpening logOpening = FrameLogOpening::Failed;
  std::string logError;
  std::unique_ptr<FrameLog> log =
      FrameLog::open(frameLogPathFor(path), file.appliedFrame, options.frameLogBytes, logged, logOpening, logError);
  if (logOpening == FrameLogOpening::Failed) {
    note("frames are committed as they end, on the thread that ends them: " + logError);
  }
  // The holder of a log commits its frames itself; they are read here only to start from them, and
  // only when they follow on from the database as read (a gap means the holder has since committed
  // more, and started its log over).
  if (logOpening == FrameLogOpening::HeldElsewhere && !logged.empty() &&
      logged.front().number != file.appliedFrame + 1) {
    logged.clear();
  }
  LoggedFrame replayed{.number = file.appliedFrame, .changes = {}};
  for (LoggedFrame& frame : logged) {
    appendChanges(replayed.changes, std::move(frame.changes));
    replayed.number = frame.number;
  }
  std::vector<PrefEntry> entries =
      replayed.changes.empty() ? std::move(file.entries) : withChanges(std::move(file.entries), replayed.changes);

  std::unique_ptr<SqlitePrefStore> store(
      new SqlitePrefStore(std::move(*writer), std::move(entries), options.lockTimeout));
  std::string checkpointError;
  store->checkpointer_ = WalCheckpointer::start(path, store->writer_.db(), options.checkpoints, checkpointError);
  if (!store->checkpointer_) {
    note("checkpoints stay on the committing thread: " + checkpointError);
  }
  if (log) {
    try {
      store->committer_ = std::make_unique<PrefCommitThread>(store->writer_, options.lockTimeout, file.appliedFrame);
      store->log_ = std::move(log);
      store->lastFrame_ = replayed.number;
      if (!replayed.changes.empty()) {
        std::vector<LoggedFrame> frames;
        frames.push_back(std::move(replayed));
        store->committer_->hand(frames);
      }
    } catch (const std::system_error& threadError) {
      note(std::string("frames are committed as they end, on the thread that ends them: ") + threadError.what());
    }
  }
  if (log && !store->committer_ && !replayed.changes.empty()) {
    // The log's frames go in now; should that fail they stay in the log for the next opening.
    store->writer_.commit(replayed.changes, options.lockTimeout, replayed.number);
    log->close(false);
  }
  return store;
}

fs::path SqlitePrefStore::backupPathFor(const fs::path& path) {
  return withSuffix(path, ".bak");
}

fs::path SqlitePrefStore::frameLogPathFor(const fs::path& path) {
  return withSuffix(path, "-frames");
}

SqlitePrefStore::SqlitePrefStore(PrefDbWriter writer, std::vector<PrefEntry> initial,
                                 std::chrono::milliseconds lockTimeout)
    : MapPrefStore(ChangeTracking::On, std::move(initial)), lockTimeout_(lockTimeout), writer_(std::move(writer)) {}

SqlitePrefStore::~SqlitePrefStore() {
  flush();
  if (committer_) {
    const bool settled = committer_->waitForCommit() && committer_->committed() == lastFrame_;
    committer_.reset();
    log_->close(settled);
  }
}

void SqlitePrefStore::endFrame() {
  if (committer_) {
    handOver(false);
  } else {
    commitHere(std::chrono::milliseconds{0});
  }
}

void SqlitePrefStore::flush() {
  if (!committer_) {
    commitHere(lockTimeout_);
    return;
  }
  std::uint64_t failuresBefore = 0;
  {
    const std::lock_guard lock(frameMutex_);
    failuresBefore = handFailures_;
  }
  handOver(true);
  if (committer_->waitForCommit()) {
    // Whatever the log refused before was handed on with this flush and is now in the database.
    const std::lock_guard lock(frameMutex_);
    if (handFailures_ <= failuresBefore + 1) {
      handError_.clear();
    }
  }
}

void SqlitePrefStore::handOver(bool orUnlogged) {
  const std::lock_guard lock(frameMutex_);
  PrefChanges changes = map_.takeChanges();
  if (!changes.empty()) {
    const std::uint64_t number = lastFrame_ + 1;
    const bool settled = committer_->committed() == lastFrame_;
    if (std::string error = log_->append(number, changes, settled); error.empty()) {
      lastFrame_ = number;
      handError_.clear();
      outbox_.push_back(LoggedFrame{.number = number, .changes = std::move(changes)});
    } else {
      ++handFailures_;
      handError_ = "keeping the frame in " + log_->path().string() + ": " + error;
      if (orUnlogged) {
        // Joins the last logged frame's number: the log holds no frame between it and the next.
        outbox_.push_back(LoggedFrame{.number = lastFrame_, .changes = std::move(changes)});
      } else {
        map_.restoreChanges(std::move(changes));
      }
    }
  }
  if (outbox_.empty()) {
    return;
  }
  // The frames are durable already; the main thread does not wait for the commit thread to take them.
  if (orUnlogged) {
    committer_->hand(outbox_);
  } else {
    committer_->tryHand(outbox_);
  }
}

void SqlitePrefStore::commitHere(std::chrono::milliseconds lockWait) {
  const std::lock_guard lock(frameMutex_);
  PrefChanges changes = map_.takeChanges();
  if (changes.empty()) {
    return;
  }
  handError_ = writer_.commit(changes, lockWait);
  if (!handError_.empty()) {
    map_.restoreChanges(std::move(changes));
  }
}

std::string SqlitePrefStore::lastWriteError() const {
  {
    const std::lock_guard lock(frameMutex_);
    if (!handError_.empty() || !committer_) {
      return handError_;
    }
  }
  return committer_->lastError();
}

std::string SqlitePrefStore::unsavedReason() const {
  const std::lock_guard lock(frameMutex_);
  return handError_;
}

}  // namespace engine
