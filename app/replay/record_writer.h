#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "app/replay/replay_folder.h"

namespace app {

/// Writes a session's record into its folder on a thread of its own, so the frame that ends an
/// attempt only hands its text over. A text handed over before the last one was written
/// replaces it: only the newest text of a session matters.
class RecordWriter {
 public:
  explicit RecordWriter(ReplayFolder folder);
  RecordWriter(const RecordWriter&) = delete;
  RecordWriter& operator=(const RecordWriter&) = delete;
  /// Writes what is still pending, then ends the thread.
  ~RecordWriter();

  /// Hands `text` over to be written to `file` (whole, as ReplayFolder::write does).
  void write(std::filesystem::path file, std::string text);
  /// Waits until every text handed over is written.
  void wait();
  /// Why the first write that failed since the last call failed; empty when none did.
  std::string takeFailure();

 private:
  void run();

  ReplayFolder folder_;
  std::mutex mutex_;
  std::condition_variable changed_;
  struct Text {
    std::filesystem::path file;
    std::string text;
  };
  std::optional<Text> pending_;
  bool writing_ = false;
  bool stopping_ = false;
  std::string failure_;
  std::thread thread_;  ///< last: starts once the rest is made
};

}  // namespace app
