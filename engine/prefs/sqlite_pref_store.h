#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/prefs/map_pref_store.h"
#include "engine/prefs/pref_map.h"
#include "engine/prefs/sqlite_pref_writer.h"
#include "engine/prefs/wal_checkpointer.h"

namespace engine {

/// Settings for SqlitePrefStore::open().
struct SqlitePrefStoreOptions {
  /// How long opening and flush() wait for another process's lock on the file before failing;
  /// endFrame() never waits.
  std::chrono::milliseconds lockTimeout{2000};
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
  /// The file was unreadable or missing; it was kept aside and the backup was loaded.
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

/// The game's PrefStore: an in-memory map made durable in a SQLite file at the end of every frame
/// that wrote. Every method may be called from any thread; endFrame() normally runs on the main thread.
class SqlitePrefStore final : public MapPrefStore {
 public:
  /// Opens (creating parent folders and the file when missing) and checks the store at `path`. A bad
  /// file is renamed aside, never deleted, and the store starts from `<path>.bak` or empty. After a
  /// sound opening the backup is refreshed. Returns null only when outcome is Failed. Prints nothing.
  static std::unique_ptr<SqlitePrefStore> open(const std::filesystem::path& path, OpenReport& report,
                                               const SqlitePrefStoreOptions& options = {});

  /// The backup file kept beside the store at `path`.
  static std::filesystem::path backupPathFor(const std::filesystem::path& path);

  /// Flushes, then closes the file.
  ~SqlitePrefStore() override;

  /// Commits this frame's writes in one transaction; costs no SQLite call when there were none. Does
  /// not wait when another process holds the write lock: the writes are then retried next frame.
  void endFrame() override;
  /// Like endFrame(), but waits up to the lockTimeout for another process's write lock.
  void flush() override;

  /// Why the latest commit failed, empty after a successful one. Failed writes stay in memory and are
  /// retried by the next endFrame() or flush().
  std::string lastWriteError() const;

 private:
  SqlitePrefStore(PrefDbWriter writer, std::vector<PrefEntry> initial, std::chrono::milliseconds lockTimeout);

  void commit(std::chrono::milliseconds lockWait);

  const std::chrono::milliseconds lockTimeout_;
  /// Held for a whole commit, from taking the changes to writing them, so commits land in order.
  mutable std::mutex writeMutex_;
  PrefDbWriter writer_;
  std::string lastWriteError_;
  /// Declared after writer_: unhooks from the writer's connection before that closes.
  std::unique_ptr<WalCheckpointer> checkpointer_;
};

}  // namespace engine
