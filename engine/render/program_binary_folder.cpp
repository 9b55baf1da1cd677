// A file: magic "GFPB" | format u32 | byte count u32 | the bytes, numbers little-endian.
#include "engine/render/program_binary_folder.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

namespace engine {
namespace {

constexpr std::array<unsigned char, 4> kMagic{'G', 'F', 'P', 'B'};
constexpr std::size_t kHeaderBytes = 12;
/// More than any program of ours takes; a larger file is not one of ours.
constexpr std::uintmax_t kMostFileBytes = 4u << 20;

// Shifting byte by byte gives the same number whatever the machine's own byte order: 01 02 00 00
// reads as 1 + 2 * 256 = 513. The caller must have four bytes at the pointer.
std::uint32_t readU32(const unsigned char* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

void putU32(unsigned char* out, std::uint32_t number) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<unsigned char>(number >> (8 * i));
}

bool writeAll(int fd, const unsigned char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    // A write may take fewer bytes than asked; the loop goes on from the first one left.
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

ProgramBinaryFolder::ProgramBinaryFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path ProgramBinaryFolder::fileOf(std::string_view key) const {
  // Only letters and digits pass, so a key cannot name another folder; an empty path tells load
  // and store to give up.
  const bool plain = !key.empty() && key.size() <= 64 &&
                     std::all_of(key.begin(), key.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
  if (!plain || folder_.empty()) return {};
  return folder_ / (std::string(key) + ".program");
}

std::optional<ProgramBinary> ProgramBinaryFolder::load(std::string_view key) const {
  const std::filesystem::path file = fileOf(key);
  if (file.empty()) return std::nullopt;
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  // Checking the size first means no buffer is made for a missing, too short or oversized file.
  if (error || size < kHeaderBytes || size > kMostFileBytes) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) return std::nullopt;
  // The stated count must match what follows the header: a file of 112 bytes has to say 100, so
  // one cut short or grown reads as missing.
  if (!std::equal(kMagic.begin(), kMagic.end(), bytes.begin()) || readU32(bytes.data() + 8) != size - kHeaderBytes) {
    return std::nullopt;
  }
  ProgramBinary binary{.format = readU32(bytes.data() + 4), .bytes = {}};
  binary.bytes.assign(bytes.begin() + kHeaderBytes, bytes.end());
  return binary;
}

void ProgramBinaryFolder::store(std::string_view key, const ProgramBinary& binary) {
  const std::filesystem::path file = fileOf(key);
  // The same limit as in load, so nothing is written that load would refuse for its size; it also
  // keeps the count within 32 bits.
  if (file.empty() || binary.bytes.size() > kMostFileBytes - kHeaderBytes) return;
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (error) return;
  std::string temporary = file.string() + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return;
  std::array<unsigned char, kHeaderBytes> header{};
  std::copy(kMagic.begin(), kMagic.end(), header.begin());
  putU32(header.data() + 4, binary.format);
  putU32(header.data() + 8, static_cast<std::uint32_t>(binary.bytes.size()));
  const bool written = writeAll(fd, header.data(), header.size()) && writeAll(fd, binary.bytes.data(), binary.bytes.size());
  // Closed whether or not the writes worked, as close may itself report a failed write.
  const bool closed = ::close(fd) == 0;
  // On failure just the temporary name is removed, and a file already under the key stays as it
  // was.
  if (!written || !closed || ::rename(temporary.c_str(), file.c_str()) != 0) ::unlink(temporary.c_str());
}

}  // namespace engine
