/*
 * Keeps a folder of session records down to a fixed number of files. newFile picks a name from the
 * clock; write puts a text under it and then prunes through removeOldest. The names carry the
 * order: fixed-width UTC fields make sorting by text the same as sorting by time, so no file dates
 * are read. isRecordName guards the pruning, and a file with another kind of name is neither
 * counted nor removed.
 */
#include "app/replay/replay_folder.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <system_error>
#include <vector>

namespace app {

namespace fs = std::filesystem;

namespace {

/// "YYYYMMDD-HHMMSS-mmm.txt"
constexpr std::string_view kNameForm = "00000000-000000-000.txt";

std::string nameAt(std::chrono::system_clock::time_point at) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(at);
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char name[40];
  // For a time before 1970 the remainder can be negative: -1 ms becomes 999.
  std::snprintf(name, sizeof name, "%04d%02d%02d-%02d%02d%02d-%03d.txt", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                static_cast<int>(millis < 0 ? millis + 1000 : millis));
  return name;
}

}  // namespace

bool isRecordName(std::string_view name) {
  if (name.size() != kNameForm.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const bool digit = std::isdigit(static_cast<unsigned char>(name[i])) != 0;
    // A '0' in the form stands for any digit, and other characters for themselves. The length test
    // has already turned away "20250131-235959-123.txt.writing", so a half-written file does not
    // count as a record.
    if (kNameForm[i] == '0' ? !digit : name[i] != kNameForm[i]) return false;
  }
  return true;
}

ReplayFolder::ReplayFolder(fs::path path, std::size_t keep) : path_(std::move(path)), keep_(keep) {}

fs::path ReplayFolder::newFile(std::chrono::system_clock::time_point now) const {
  // Two sessions begun in the same millisecond take the next free one.
  for (;;) {
    fs::path file = path_ / nameAt(now);
    std::error_code ec;
    // A check that fails also counts as free, so the loop cannot spin on an unreadable folder.
    if (!fs::exists(file, ec)) return file;
    now += std::chrono::milliseconds(1);
  }
}

bool ReplayFolder::write(const fs::path& file, std::string_view text, std::string& error) const {
  std::error_code ec;
  fs::create_directories(path_, ec);
  if (ec) {
    error = "cannot make " + path_.string() + ": " + ec.message();
    return false;
  }
  // Written beside it and renamed over it, so the file is always one whole text.
  fs::path writing = file;
  writing += ".writing";
  {
    std::ofstream out(writing, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closed before the test, since buffered bytes may fail only when they are flushed.
    out.close();
    if (!out) {
      fs::remove(writing, ec);
      error = "cannot write " + writing.string();
      return false;
    }
  }
  fs::rename(writing, file, ec);
  if (ec) {
    fs::remove(writing, ec);
    error = "cannot write " + file.string() + ": " + ec.message();
    return false;
  }
  removeOldest();
  return true;
}

void ReplayFolder::removeOldest() const {
  std::vector<fs::path> records;
  std::error_code ec;
  try {
    for (const fs::directory_entry& entry : fs::directory_iterator(path_, ec)) {
      if (entry.is_regular_file(ec) && isRecordName(entry.path().filename().string())) records.push_back(entry.path());
    }
  } catch (const fs::filesystem_error&) {
    return;  // the folder cannot be read to its end: keep everything, try again next time
  }
  if (records.size() <= keep_) return;
  std::sort(records.begin(), records.end());
  // With 7 records and keep_ at 5, i takes 0 and 1, the two oldest.
  for (std::size_t i = 0; i + keep_ < records.size(); ++i) fs::remove(records[i], ec);
}

}  // namespace app
