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
// Opening. A file SQLite cannot read, or that fails integrity_check, or whose table or rows have the
// wrong shape, or a row of which fails its checksum, is renamed aside (never deleted) with its
// companions. First every row that still reads is taken from a copy of it (salvagePrefFile()); the
// store starts from those, with the backup filling the keys they lack, or from the backup alone, or
// empty. The backup is a snapshot taken with the backup API after every sound opening, at every clean
// close and at refreshBackup(), and only of a database that passes the same checks. Errors that say
// nothing about the content (locks, permissions, I/O) fail the opening and leave every file as it was.
#include "engine/prefs/sqlite_pref_store.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "engine/prefs/pref_changes.h"
#include "engine/prefs/pref_file_salvage.h"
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

/// A key as the report shows it: printable ASCII as itself, other bytes as \xHH, quoted.
std::string shownKey(std::string_view key) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string shown = "\"";
  for (const char c : key) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f && c != '"' && c != '\\') {
      shown += c;
    } else {
      shown += "\\x";
      shown += kDigits[byte >> 4];
      shown += kDigits[byte & 0xf];
    }
  }
  return shown + "\"";
}

/// "lost 3 rows: "a", "b", "c"", naming at most a few.
std::string lostRows(const std::vector<std::string>& keys) {
  constexpr std::size_t kNamed = 5;
  std::string text = "lost " + std::to_string(keys.size()) + (keys.size() == 1 ? " row: " : " rows: ");
  for (std::size_t i = 0; i < keys.size() && i < kNamed; ++i) {
    text += (i == 0 ? "" : ", ") + shownKey(keys[i]);
  }
  if (keys.size() > kNamed) {
    text += " and " + std::to_string(keys.size() - kNamed) + " more";
  }
  return text;
}

/// What the backup gave towards a restart.
struct BackupRows {
  std::vector<PrefEntry> entries;
  /// Whether it could be read in full.
  bool sound = false;
  /// What to add to the report about it; empty when it read in full.
  std::string note;
  /// Why the opening must fail (it could not be reached at all); empty otherwise.
  std::string failure;
};

/// Reads the backup; an unreadable one gives what still reads of it and is moved aside.
BackupRows readBackup(const fs::path& backup, const SqlitePrefStoreOptions& options) {
  BackupRows rows;
  PrefFile saved = openPrefFile(backup, {.writable = false, .requireTable = true, .lockTimeout = options.lockTimeout});
  if (saved.fault == PrefFileFault::None) {
    rows.entries = std::move(saved.entries);
    rows.sound = true;
    return rows;
  }
  if (saved.fault == PrefFileFault::Failed) {
    rows.failure = "reading " + backup.string() + ": " + saved.detail;
    return rows;
  }
  saved.db.reset();
  SalvagedPrefs salvaged = salvagePrefFile(backup);
  std::error_code error;
  const fs::path aside = moveAside(backup, options.clock(), error);
  if (error) {
    rows.failure = "its backup is unreadable too and could not be moved aside: " + error.message();
    return rows;
  }
  rows.entries = std::move(salvaged.entries);
  rows.note = "its backup was unreadable too: " + saved.detail;
  if (!rows.entries.empty()) {
    rows.note += "; " + std::to_string(rows.entries.size()) + " of its rows still read";
  }
  rows.note += "; kept it as " + aside.string();
  return rows;
}

/// The rows of `first`, then those of `second` whose keys `first` lacks, sorted by key. Adds to
/// `filled` how many came from `second`.
std::vector<PrefEntry> merged(std::vector<PrefEntry> first, const std::vector<PrefEntry>& second, std::size_t& filled) {
  std::vector<PrefEntry> result;
  result.reserve(first.size() + second.size());
  auto a = first.begin();
  auto b = second.begin();
  while (a != first.end() || b != second.end()) {
    if (b == second.end() || (a != first.end() && a->key <= b->key)) {
      if (b != second.end() && a->key == b->key) {
        ++b;
      }
      result.push_back(std::move(*a++));
    } else {
      result.push_back(*b++);
      ++filled;
    }
  }
  return result;
}

/// Writes `entries` as a new store at `path`, built beside it and renamed over it. An error text,
/// empty on success.
std::string writeFreshStore(const fs::path& path, const std::vector<PrefEntry>& entries,
                            const SqlitePrefStoreOptions& options) {
  const fs::path building = withSuffix(path, ".new");
  std::error_code ignored;
  for (const std::string_view suffix : {"", "-wal", "-shm", "-journal"}) {
    fs::remove(withSuffix(building, suffix), ignored);
  }
  PrefFile fresh = openPrefFile(building, {.writable = true, .requireTable = false, .lockTimeout = options.lockTimeout});
  if (fresh.fault != PrefFileFault::None) {
    return "creating " + building.string() + ": " + fresh.detail;
  }
  std::string error;
  std::optional<PrefDbWriter> writer = PrefDbWriter::create(std::move(fresh.db), error);
  if (!writer) {
    return error;
  }
  PrefChanges rows;
  for (const PrefEntry& entry : entries) {
    rows.writes.emplace(entry.key, entry.value);
  }
  if (error = writer->commit(rows, options.lockTimeout); !error.empty()) {
    return error;
  }
  // Closing the only connection folds the WAL into the file, which then stands alone.
  writer.reset();
  fs::rename(building, path, ignored);
  return ignored ? "renaming " + building.string() + ": " + ignored.message() : std::string();
}

/// Starts the store at `path` (already moved aside, or missing) from the rows `salvaged` from it, with
/// the backup filling the keys they lack, or from the backup alone, or empty.
Restart restart(const fs::path& path, const fs::path& backup, bool hasBackup, SalvagedPrefs salvaged,
                const SqlitePrefStoreOptions& options) {
  BackupRows saved;
  std::string taken;
  if (hasBackup) {
    taken = modificationTime(backup);
    saved = readBackup(backup, options);
    if (!saved.failure.empty()) {
      return {.outcome = OpenOutcome::Failed, .how = {}, .failure = saved.failure};
    }
  }
  const std::size_t kept = salvaged.entries.size();
  std::size_t filled = 0;
  std::vector<PrefEntry> entries = merged(std::move(salvaged.entries), saved.entries, filled);
  std::vector<std::string> lost;
  for (const std::string& key : salvaged.lost) {
    const auto at = std::lower_bound(entries.begin(), entries.end(), key,
                                     [](const PrefEntry& entry, const std::string& k) { return entry.key < k; });
    if (at == entries.end() || at->key != key) {
      lost.push_back(key);
    }
  }
  if (std::string error = writeFreshStore(path, entries, options); !error.empty()) {
    return {.outcome = OpenOutcome::Failed, .how = {}, .failure = "restoring: " + error};
  }
  Restart restarted;
  const std::string fromBackup = "the backup of " + taken;
  if (kept > 0) {
    restarted.outcome = OpenOutcome::Salvaged;
    restarted.how = "started from the " + std::to_string(kept) + (kept == 1 ? " row" : " rows") +
                    " that still read in it";
    if (filled > 0) {
      restarted.how += " and " + std::to_string(filled) + " older from " + fromBackup;
    }
  } else if (hasBackup && (saved.sound || !saved.entries.empty())) {
    restarted.outcome = OpenOutcome::RestoredFromBackup;
    restarted.how = "started from " + fromBackup;
  } else {
    restarted.outcome = OpenOutcome::StartedEmpty;
    restarted.how = "started empty";
  }
  if (!saved.note.empty()) {
    restarted.how += " (" + saved.note + ")";
  }
  if (!lost.empty()) {
    restarted.how += "; " + lostRows(lost);
  }
  return restarted;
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
  // A link counts as there even when what it names is not: a link to a missing file is never
  // replaced, and one to anything but a file (a device, a folder) is never opened.
  const bool existed = fs::symlink_status(path, error).type() != fs::file_type::not_found;
  // Not found is no error here: it is the answer.
  const fs::file_type named = existed ? fs::status(path, error).type() : fs::file_type::not_found;
  if (named == fs::file_type::not_found) {
    error.clear();
  }
  const bool hasBackup = !error && fs::exists(backup, error);
  if (error) {
    return fail(error.message());
  }
  if (existed && named == fs::file_type::not_found) {
    return fail("it is a link to " + fs::read_symlink(path, error).string() + ", which is missing");
  }
  if (existed && named != fs::file_type::regular) {
    return fail("it is not a file");
  }

  PrefFile file;
  SalvagedPrefs salvaged;
  std::string whatHappened;
  if (existed || !hasBackup) {
    file = openPrefFile(path, {.writable = true, .requireTable = hasBackup, .lockTimeout = options.lockTimeout});
    if (file.fault == PrefFileFault::Failed) {
      return fail(file.detail);
    }
    if (file.fault == PrefFileFault::Unreadable) {
      file.db.reset();
      salvaged = salvagePrefFile(path);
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
    const Restart restarted = restart(path, backup, hasBackup, std::move(salvaged), options);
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
      new SqlitePrefStore(std::move(*writer), std::move(entries), options.lockTimeout, backup));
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
                                 std::chrono::milliseconds lockTimeout, fs::path backupPath)
    : MapPrefStore(ChangeTracking::On, std::move(initial)),
      lockTimeout_(lockTimeout),
      backupPath_(std::move(backupPath)),
      writer_(std::move(writer)) {}

SqlitePrefStore::~SqlitePrefStore() {
  flush();
  bool settled = handError_.empty();
  if (committer_) {
    settled = committer_->waitForCommit() && committer_->committed() == lastFrame_;
    committer_.reset();
    log_->close(settled);
  }
  if (settled) {
    // A clean close; a failed copy leaves the previous backup, which is sound.
    writeSnapshot(writer_.db(), backupPath_);
  }
}

void SqlitePrefStore::refreshBackup() {
  if (committer_) {
    // Handed on for certain (the commit thread holds its lock only for a swap), so that the snapshot,
    // taken once it commits what was handed before the request, holds every write made before it.
    handOver(true);
    committer_->requestSnapshot(backupPath_);
    return;
  }
  endFrame();
  const std::lock_guard lock(frameMutex_);
  writeSnapshot(writer_.db(), backupPath_);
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
