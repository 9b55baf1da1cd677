#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/pref_changes.h"

namespace engine {

/// One frame's changes as the log holds them, numbered in the order frames were ended.
struct LoggedFrame {
  std::uint64_t number = 0;
  PrefChanges changes;
};

/// How FrameLog::open() went.
enum class FrameLogOpening {
  Opened,
  /// Another process has the log (it has the store open): nothing was read or changed.
  HeldElsewhere,
  Failed,
};

/// A file beside the store that takes each ended frame's changes with one write(), so they outlive the
/// process being killed before the SQLite file has them. Locked by one process at a time. Frames are
/// written one after another; once the database holds every frame written so far, the next one starts
/// the file over. Not thread-safe: its owner serialises calls.
class FrameLog {
 public:
  /// Opens or creates the log at `path` and locks it for this process. `pending` receives the frames
  /// numbered above `applied` (the last frame the database holds), oldest first; a torn or damaged
  /// record ends them. Null unless `opening` is Opened; `error` says why it Failed. When the log is
  /// HeldElsewhere, `pending` receives what its holder has logged so far, left for it to commit.
  static std::unique_ptr<FrameLog> open(const std::filesystem::path& path, std::uint64_t applied,
                                        std::uint64_t capacityBytes, std::vector<LoggedFrame>& pending,
                                        FrameLogOpening& opening, std::string& error);

  /// Closes; removes the file when `settled` (the database holds every frame), else keeps it for the
  /// next opening.
  void close(bool settled);
  ~FrameLog();
  FrameLog(const FrameLog&) = delete;
  FrameLog& operator=(const FrameLog&) = delete;
  FrameLog(FrameLog&&) = delete;
  FrameLog& operator=(FrameLog&&) = delete;

  /// Writes frame `number`, which follows the last one written, at the start of the file when
  /// `settled` (the database holds every frame written before), else after them. Returns an error
  /// text, empty on success; on failure the frame is not in the log and nothing before it was lost.
  std::string append(std::uint64_t number, const PrefChanges& changes, bool settled);

  const std::filesystem::path& path() const noexcept { return path_; }

 private:
  FrameLog(std::filesystem::path path, int fd, std::uint64_t capacityBytes);

  std::filesystem::path path_;
  int fd_;
  std::uint64_t capacityBytes_;
  /// Where the next frame goes when the log is not settled.
  std::uint64_t end_ = 0;
  /// Reused for every record, so a frame allocates nothing once it has grown to the frames' size.
  std::vector<unsigned char> record_;
};

}  // namespace engine
