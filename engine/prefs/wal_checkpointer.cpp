#include "engine/prefs/wal_checkpointer.h"

#include <system_error>
#include <utility>

namespace engine {

std::unique_ptr<WalCheckpointer> WalCheckpointer::start(const std::filesystem::path& path, sqlite3* writer,
                                                        const WalCheckpointLimits& limits, std::string& error) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  SqliteDb db(raw);
  // A connection opens the WAL only once it has read the database; until then a checkpoint does nothing.
  if (rc == SQLITE_OK) {
    rc = sqlite3_exec(db.get(), "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  }
  if (rc != SQLITE_OK) {
    error = "opening the checkpoint connection: " + sqliteError(db.get(), rc);
    return nullptr;
  }
  try {
    return std::unique_ptr<WalCheckpointer>(new WalCheckpointer(std::move(db), writer, limits));
  } catch (const std::system_error& threadError) {
    error = std::string("starting the checkpoint thread: ") + threadError.what();
    return nullptr;
  }
}

WalCheckpointer::WalCheckpointer(SqliteDb db, sqlite3* writer, const WalCheckpointLimits& limits)
    : db_(std::move(db)), writer_(writer), limits_(limits), thread_([this] { run(); }) {
  sqlite3_wal_hook(writer_, &WalCheckpointer::onCommit, this);
}

WalCheckpointer::~WalCheckpointer() {
  sqlite3_wal_hook(writer_, nullptr, nullptr);
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

int WalCheckpointer::onCommit(void* self, sqlite3* db, const char* schema, int walPages) {
  auto* checkpointer = static_cast<WalCheckpointer*>(self);
  if (walPages >= checkpointer->limits_.inlinePages) {
    // Busy while the thread is checkpointing; then the next commit tries again.
    sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  } else if (walPages >= checkpointer->limits_.backgroundPages) {
    checkpointer->request();
  }
  return SQLITE_OK;
}

void WalCheckpointer::request() {
  {
    const std::lock_guard lock(mutex_);
    requested_ = true;
  }
  wake_.notify_one();
}

void WalCheckpointer::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return requested_ || stopping_; });
    if (stopping_) {
      return;
    }
    requested_ = false;
    lock.unlock();
    // PASSIVE never waits for or holds up the writer; what it cannot copy now waits for the next request.
    sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    lock.lock();
  }
}

}  // namespace engine
