#pragma once

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/prefs/sqlite_handle.h"

namespace engine {

/// When the WAL is copied back into the database file.
struct WalCheckpointLimits {
  /// WAL size in pages from which each commit asks the thread for a checkpoint. Under writes every
  /// frame the thread may never quite catch up, and the WAL only starts over once it has.
  int backgroundPages = 1000;
  /// WAL size in pages from which the committing thread checkpoints itself, which lets the WAL start
  /// over. The thread has copied nearly everything by then, so this usually costs under a millisecond.
  int inlinePages = 4000;
};

/// Takes SQLite's checkpoints, and their fsyncs, off the committing thread: it replaces the writer
/// connection's automatic checkpoint with requests to a thread that checkpoints on its own connection.
class WalCheckpointer {
 public:
  /// Opens a second connection to the WAL database at `path` and hooks the commits of `writer`, which
  /// must outlive this object. Returns null with `error` set on failure; the writer then keeps SQLite's
  /// own automatic checkpoint.
  static std::unique_ptr<WalCheckpointer> start(const std::filesystem::path& path, sqlite3* writer,
                                                const WalCheckpointLimits& limits, std::string& error);

  /// Unhooks the writer, then stops and joins the thread (finishing a checkpoint in progress).
  ~WalCheckpointer();
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;
  WalCheckpointer(WalCheckpointer&&) = delete;
  WalCheckpointer& operator=(WalCheckpointer&&) = delete;

 private:
  WalCheckpointer(SqliteDb db, sqlite3* writer, const WalCheckpointLimits& limits);

  static int onCommit(void* self, sqlite3* db, const char* schema, int walPages);
  void request();
  void run();

  SqliteDb db_;
  sqlite3* writer_;
  WalCheckpointLimits limits_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool requested_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace engine
