// The log's file is a run of records from its first byte, each one frame:
//   header  magic "GFL1" | payload bytes u32 | frame number u64 | CRC-32 of number and payload u32
//   payload cleared u8 | write count u32 | per write: key bytes u32, key, kind u8 (0 removed, 1 int,
//           2 float), value bits u32
// all little-endian. The records that count are the longest run from the start whose numbers rise by
// one: a record cut short by a kill, or left over from before the file started over, breaks the run.
// A file starts over only when the database holds every frame in it, so what lies past the run was
// never needed.
#include "engine/prefs/frame_log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>
#include <utility>

namespace engine {
namespace {

constexpr std::uint32_t kMagic = 0x314c4647;  // "GFL1"
constexpr std::size_t kHeaderBytes = 20;
/// Written as zeros when the log starts over at opening, so the first frames write into pages the
/// kernel already has.
constexpr std::size_t kWarmBytes = 64 * 1024;
constexpr int kOpenAttempts = 4;

enum class WriteKind : std::uint8_t { Removed = 0, Int = 1, Float = 2 };

constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < table.size(); ++i) {
    std::uint32_t crc = i;
    for (int bit = 0; bit < 8; ++bit) {
      crc = (crc & 1) != 0 ? (crc >> 1) ^ 0xedb88320u : crc >> 1;
    }
    table[i] = crc;
  }
  return table;
}();

std::uint32_t crc32(const unsigned char* bytes, std::size_t size, std::uint32_t crc = 0) {
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) {
    crc = kCrcTable[(crc ^ bytes[i]) & 0xff] ^ (crc >> 8);
  }
  return ~crc;
}

/// Writes `number` little-endian at `out`; returns the byte after it.
template <typename Number>
unsigned char* put(unsigned char* out, Number number) {
  for (std::size_t i = 0; i < sizeof(Number); ++i) {
    out[i] = static_cast<unsigned char>(static_cast<std::uint64_t>(number) >> (8 * i));
  }
  return out + sizeof(Number);
}

/// The kind and value bits a write is logged with.
std::pair<WriteKind, std::uint32_t> loggedValue(const std::optional<PrefValue>& value) {
  if (!value) {
    return {WriteKind::Removed, 0};
  }
  if (const auto* number = std::get_if<std::int32_t>(&*value)) {
    return {WriteKind::Int, std::bit_cast<std::uint32_t>(*number)};
  }
  return {WriteKind::Float, std::bit_cast<std::uint32_t>(std::get<float>(*value))};
}

constexpr std::size_t kPayloadHeadBytes = 5;
constexpr std::size_t kWriteBytesBesideKey = 9;

/// Reads little-endian numbers and bytes from a span, failing once it would run past the end.
class Reader {
 public:
  Reader(const unsigned char* bytes, std::size_t size) : bytes_(bytes), size_(size) {}

  template <typename Number>
  std::optional<Number> take() {
    if (size_ - offset_ < sizeof(Number)) {
      return std::nullopt;
    }
    std::uint64_t number = 0;
    for (std::size_t i = 0; i < sizeof(Number); ++i) {
      number |= static_cast<std::uint64_t>(bytes_[offset_ + i]) << (8 * i);
    }
    offset_ += sizeof(Number);
    return static_cast<Number>(number);
  }
  std::optional<std::string> takeText(std::size_t length) {
    if (size_ - offset_ < length) {
      return std::nullopt;
    }
    std::string text(reinterpret_cast<const char*>(bytes_ + offset_), length);
    offset_ += length;
    return text;
  }
  bool atEnd() const { return offset_ == size_; }

 private:
  const unsigned char* bytes_;
  std::size_t size_;
  std::size_t offset_ = 0;
};

std::optional<PrefChanges> decodePayload(const unsigned char* bytes, std::size_t size) {
  Reader reader(bytes, size);
  const auto cleared = reader.take<std::uint8_t>();
  const auto count = reader.take<std::uint32_t>();
  if (!cleared || !count || *cleared > 1) {
    return std::nullopt;
  }
  PrefChanges changes{.cleared = *cleared == 1, .writes = {}};
  for (std::uint32_t i = 0; i < *count; ++i) {
    const auto keyBytes = reader.take<std::uint32_t>();
    auto key = keyBytes ? reader.takeText(*keyBytes) : std::nullopt;
    const auto kind = reader.take<std::uint8_t>();
    const auto bits = reader.take<std::uint32_t>();
    if (!key || !kind || !bits) {
      return std::nullopt;
    }
    std::optional<PrefValue> value;
    switch (static_cast<WriteKind>(*kind)) {
      case WriteKind::Removed: break;
      case WriteKind::Int: value = PrefValue{std::bit_cast<std::int32_t>(*bits)}; break;
      case WriteKind::Float: value = PrefValue{std::bit_cast<float>(*bits)}; break;
      default: return std::nullopt;
    }
    changes.writes.insert_or_assign(std::move(*key), value);
  }
  return reader.atEnd() ? std::optional<PrefChanges>(std::move(changes)) : std::nullopt;
}

/// The run of records from the start of `bytes`: frames above `applied` go to `pending`; returns
/// where the run ends.
std::size_t readRun(const std::vector<unsigned char>& bytes, std::uint64_t applied, std::vector<LoggedFrame>& pending) {
  std::size_t offset = 0;
  std::optional<std::uint64_t> previous;
  while (bytes.size() - offset >= kHeaderBytes) {
    Reader header(bytes.data() + offset, kHeaderBytes);
    const auto magic = header.take<std::uint32_t>();
    const auto payloadBytes = header.take<std::uint32_t>();
    const auto number = header.take<std::uint64_t>();
    const auto checksum = header.take<std::uint32_t>();
    if (magic != kMagic || *payloadBytes > bytes.size() - offset - kHeaderBytes ||
        (previous && *number != *previous + 1)) {
      break;
    }
    const unsigned char* payload = bytes.data() + offset + kHeaderBytes;
    if (crc32(payload, *payloadBytes, crc32(bytes.data() + offset + 8, 8)) != *checksum) {
      break;
    }
    std::optional<PrefChanges> changes = decodePayload(payload, *payloadBytes);
    if (!changes) {
      break;
    }
    if (*number > applied) {
      pending.push_back(LoggedFrame{.number = *number, .changes = std::move(*changes)});
    }
    previous = number;
    offset += kHeaderBytes + *payloadBytes;
  }
  return offset;
}

std::string errnoText(const char* doing) {
  return std::string(doing) + ": " + std::generic_category().message(errno);
}

/// Writes all of `bytes` at `offset`; false with errno set when it could not.
bool writeAll(int fd, const unsigned char* bytes, std::size_t size, std::uint64_t offset) {
  while (size > 0) {
    const ssize_t written = ::pwrite(fd, bytes, size, static_cast<off_t>(offset));
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      if (written == 0) {
        errno = EIO;
      }
      return false;
    }
    bytes += written;
    size -= static_cast<std::size_t>(written);
    offset += static_cast<std::uint64_t>(written);
  }
  return true;
}

bool readAll(int fd, std::vector<unsigned char>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      return false;
    }
    if (got == 0) {
      break;
    }
    done += static_cast<std::size_t>(got);
  }
  bytes.resize(done);
  return true;
}

/// Opens `path` and takes its lock, making sure the locked file is still the one at `path` (a process
/// closing the log removes it). -1 with errno set, or EWOULDBLOCK when another process holds it.
int openLocked(const std::filesystem::path& path) {
  for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
      return -1;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int error = errno;
      ::close(fd);
      errno = error;
      return -1;
    }
    struct stat opened {};
    struct stat named {};
    if (::fstat(fd, &opened) == 0 && ::stat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
        opened.st_ino == named.st_ino) {
      return fd;
    }
    ::close(fd);
  }
  errno = EAGAIN;
  return -1;
}

}  // namespace

std::unique_ptr<FrameLog> FrameLog::open(const std::filesystem::path& path, std::uint64_t applied,
                                         std::uint64_t capacityBytes, std::vector<LoggedFrame>& pending,
                                         FrameLogOpening& opening, std::string& error) {
  pending.clear();
  opening = FrameLogOpening::Failed;
  const int fd = openLocked(path);
  if (fd < 0) {
    if (errno == EWOULDBLOCK) {
      opening = FrameLogOpening::HeldElsewhere;
      // Read, never written: its holder may be appending, which at worst cuts the run short.
      if (const int reader = ::open(path.c_str(), O_RDONLY | O_CLOEXEC); reader >= 0) {
        struct stat status {};
        std::vector<unsigned char> bytes;
        if (::fstat(reader, &status) == 0) {
          bytes.resize(static_cast<std::size_t>(std::min<off_t>(status.st_size, static_cast<off_t>(capacityBytes))));
        }
        if (readAll(reader, bytes)) {
          readRun(bytes, applied, pending);
        }
        ::close(reader);
      }
      return nullptr;
    }
    error = errnoText(("opening " + path.string()).c_str());
    return nullptr;
  }
  std::unique_ptr<FrameLog> log(new FrameLog(path, fd, capacityBytes));
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    error = errnoText("reading the frame log's size");
    return nullptr;
  }
  std::vector<unsigned char> bytes(static_cast<std::size_t>(status.st_size));
  if (!readAll(fd, bytes)) {
    error = errnoText("reading the frame log");
    return nullptr;
  }
  log->end_ = readRun(bytes, applied, pending);
  if (pending.empty()) {
    const std::vector<unsigned char> zeros(kWarmBytes, 0);
    if (::ftruncate(fd, 0) != 0 || !writeAll(fd, zeros.data(), zeros.size(), 0)) {
      error = errnoText("starting the frame log over");
      return nullptr;
    }
    log->end_ = 0;
  }
  opening = FrameLogOpening::Opened;
  return log;
}

FrameLog::FrameLog(std::filesystem::path path, int fd, std::uint64_t capacityBytes)
    : path_(std::move(path)), fd_(fd), capacityBytes_(capacityBytes) {
  record_.reserve(kWarmBytes);
}

FrameLog::~FrameLog() {
  if (fd_ >= 0) {
    ::close(fd_);
  }
}

void FrameLog::close(bool settled) {
  if (fd_ < 0) {
    return;
  }
  // Removed while still locked, so a process opening it meanwhile sees that its file is gone.
  if (settled) {
    ::unlink(path_.c_str());
  }
  ::close(fd_);
  fd_ = -1;
}

std::string FrameLog::append(std::uint64_t number, const PrefChanges& changes, bool settled) {
  std::size_t payloadBytes = kPayloadHeadBytes;
  for (const auto& write : changes.writes) {
    payloadBytes += kWriteBytesBesideKey + write.first.size();
  }
  record_.resize(kHeaderBytes + payloadBytes);
  unsigned char* out = put<std::uint8_t>(record_.data() + kHeaderBytes, changes.cleared ? 1 : 0);
  out = put<std::uint32_t>(out, static_cast<std::uint32_t>(changes.writes.size()));
  for (const auto& [key, value] : changes.writes) {
    out = put<std::uint32_t>(out, static_cast<std::uint32_t>(key.size()));
    out = std::copy(key.begin(), key.end(), out);
    const auto [kind, bits] = loggedValue(value);
    out = put<std::uint8_t>(out, static_cast<std::uint8_t>(kind));
    out = put<std::uint32_t>(out, bits);
  }
  unsigned char* header = put<std::uint32_t>(record_.data(), kMagic);
  header = put<std::uint32_t>(header, static_cast<std::uint32_t>(payloadBytes));
  header = put<std::uint64_t>(header, number);
  put<std::uint32_t>(header, crc32(record_.data() + kHeaderBytes, payloadBytes, crc32(record_.data() + 8, 8)));

  const std::uint64_t offset = settled ? 0 : end_;
  if (offset + record_.size() > capacityBytes_) {
    return "the frame log is full (" + std::to_string(capacityBytes_ / 1024) + " KiB)";
  }
  if (fd_ < 0 || !writeAll(fd_, record_.data(), record_.size(), offset)) {
    return errnoText("writing the frame log");
  }
  end_ = offset + record_.size();
  return {};
}

}  // namespace engine
