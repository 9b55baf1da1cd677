#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace app {

/// The folder of the last few recorded sessions, beside the player's store: one file each,
/// named by when it began (UTC, "20250131-235959-123.txt", so names sort by time).
class ReplayFolder {
 public:
  /// `path` is made on the first write; at most `keep` records stay in it.
  explicit ReplayFolder(std::filesystem::path path, std::size_t keep = 5);

  /// A file for a session that begins at `now`, not yet taken.
  std::filesystem::path newFile(std::chrono::system_clock::time_point now) const;
  /// Writes `text` to `file` whole: a reader finds the last text written, or the one before,
  /// never half of one. Then removes all but the newest `keep` records of the folder; its other
  /// files are left alone. False, with the reason in `error`, when the file cannot be written.
  bool write(const std::filesystem::path& file, std::string_view text, std::string& error) const;

  const std::filesystem::path& path() const { return path_; }

 private:
  void removeOldest() const;

  std::filesystem::path path_;
  std::size_t keep_;
};

/// Whether `name` is that of a record file the folder keeps (a date, a time and ".txt").
bool isRecordName(std::string_view name);

}  // namespace app
