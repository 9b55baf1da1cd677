/*
 * Passes texts from the calling thread to a writing thread through a single slot, pending_. The
 * mutex guards the slot, both flags and the failure; one condition variable serves both
 * directions, so each change wakes all waiters. The lock is let go while the file is written, so
 * write does not wait for the disk.
 */
#include "app/replay/record_writer.h"

#include <utility>

namespace app {

RecordWriter::RecordWriter(ReplayFolder folder) : folder_(std::move(folder)), thread_([this] { run(); }) {}

RecordWriter::~RecordWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void RecordWriter::write(std::filesystem::path file, std::string text) {
  {
    std::lock_guard lock(mutex_);
    pending_ = Text{std::move(file), std::move(text)};
  }
  changed_.notify_all();
}

void RecordWriter::wait() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !pending_ && !writing_; });
}

std::string RecordWriter::takeFailure() {
  std::lock_guard lock(mutex_);
  return std::exchange(failure_, {});
}

void RecordWriter::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return pending_ || stopping_; });
    if (!pending_) return;  // stopping, nothing left to write
    Text next = std::move(*pending_);
    // writing_ is raised under the same lock that empties the slot, so wait cannot mistake the gap
    // for finished work.
    pending_.reset();
    writing_ = true;
    lock.unlock();
    std::string error;
    const bool written = folder_.write(next.file, next.text, error);
    lock.lock();
    writing_ = false;
    if (!written && failure_.empty()) failure_ = std::move(error);
    changed_.notify_all();
  }
}

}  // namespace app
