// Durability. Writes land in an in-memory map (reads never touch the disk) that also records, per key,
// what changed since the last commit. endFrame() commits those changes in one transaction on the
// calling (main) thread. The file is in WAL mode with synchronous=NORMAL: a commit appends to the WAL
// with write() and no fsync, so once endFrame() has returned the data sits in the kernel and survives
// the process being killed; across a power cut WAL keeps the file consistent and loses at most the
// last commits. bench/prefs puts a frame with a dozen writes at 40 to 75 us on average (about 50 us
// with cold caches) and a frame without writes at about 20 ns (two uncontended locks, no SQLite
// call), inside the 0.1 ms main-thread budget, so commits stay on the main thread and keep the
// frame-end guarantee. Checkpoints do not: their fsyncs cost the frame they fall on milliseconds, so
// WalCheckpointer runs them on a thread and connection of its own.
//
// Opening. A file SQLite cannot read, or that fails quick_check, or whose table or rows have the wrong
// shape, is renamed aside (never deleted) and the store starts from the backup, a snapshot taken with
// the backup API after every sound opening, or else empty. Errors that say nothing about the content
// (locks, permissions, I/O) fail the opening and leave every file as it was.
#include "engine/prefs/sqlite_pref_store.h"

#include <system_error>
#include <utility>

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
  std::unique_ptr<SqlitePrefStore> store(
      new SqlitePrefStore(std::move(*writer), std::move(file.entries), options.lockTimeout));
  std::string checkpointError;
  store->checkpointer_ = WalCheckpointer::start(path, store->writer_.db(), options.checkpoints, checkpointError);
  if (!store->checkpointer_) {
    note("checkpoints stay on the committing thread: " + checkpointError);
  }
  return store;
}

fs::path SqlitePrefStore::backupPathFor(const fs::path& path) {
  return withSuffix(path, ".bak");
}

SqlitePrefStore::SqlitePrefStore(PrefDbWriter writer, std::vector<PrefEntry> initial,
                                 std::chrono::milliseconds lockTimeout)
    : MapPrefStore(ChangeTracking::On, std::move(initial)), lockTimeout_(lockTimeout), writer_(std::move(writer)) {}

SqlitePrefStore::~SqlitePrefStore() {
  flush();
}

void SqlitePrefStore::endFrame() {
  commit(std::chrono::milliseconds{0});
}

void SqlitePrefStore::flush() {
  commit(lockTimeout_);
}

void SqlitePrefStore::commit(std::chrono::milliseconds lockWait) {
  const std::lock_guard lock(writeMutex_);
  PrefChanges changes = map_.takeChanges();
  if (changes.empty()) {
    return;
  }
  lastWriteError_ = writer_.commit(changes, lockWait);
  if (!lastWriteError_.empty()) {
    map_.restoreChanges(std::move(changes));
  }
}

std::string SqlitePrefStore::lastWriteError() const {
  const std::lock_guard lock(writeMutex_);
  return lastWriteError_;
}

}  // namespace engine
