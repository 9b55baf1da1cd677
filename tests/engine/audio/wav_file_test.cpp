/*
 * Checks the WAV encoder by reading its output at fixed byte offsets, then checks that the file
 * writer stores exactly those bytes and returns false when it cannot write.
 */
#include "engine/audio/wav_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine::testing {
namespace {

// Starts at the last byte, the most significant one, and shifts down to the first: 0x22 0x56 gives
// 0x5622, which is 22050. The caller keeps the range inside the vector.
std::uint32_t readLittleEndian(const std::vector<std::uint8_t>& bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
  return value;
}

TEST(WavFile, HeaderDescribesMono16BitPcm) {
  const SoundClip clip{.sampleRateHz = 22050, .samples = {0, 0.5f, -1, 1}};
  const std::vector<std::uint8_t> bytes = encodeWav(clip);
  // A 44-byte header plus four samples of two bytes. It is an ASSERT because the reads below index
  // without a bounds check.
  ASSERT_EQ(bytes.size(), 44u + 8u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
  EXPECT_EQ(readLittleEndian(bytes, 4, 4), bytes.size() - 8);
  EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
  struct Field {
    std::size_t at;
    int bytes;
    std::uint32_t value;
    const char* name;
  };
  // The derived fields follow from one channel of two bytes: block align is 1 × 2 = 2 and bytes
  // per second 22050 × 2 = 44100.
  for (const Field& f : {Field{16, 4, 16, "format size"}, Field{20, 2, 1, "PCM"}, Field{22, 2, 1, "channels"},
                         Field{24, 4, 22050, "sample rate"}, Field{28, 4, 44100, "bytes per second"},
                         Field{32, 2, 2, "block align"}, Field{34, 2, 16, "bits"}, Field{40, 4, 8, "data size"}}) {
    EXPECT_EQ(readLittleEndian(bytes, f.at, f.bytes), f.value) << f.name;
  }
  EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
  // Sample 1 starts at 44 + 2 = 46, and 0.5 × 32767 = 16383.5 is rounded up. Sample 2 shows that
  // -1 maps to -32767, not -32768.
  EXPECT_EQ(readLittleEndian(bytes, 46, 2), 16384u);
  EXPECT_EQ(readLittleEndian(bytes, 48, 2), 0x10000u - 32767u) << "two's complement, little-endian";
}

TEST(WavFile, WritesTheEncodedBytesAndReportsFailure) {
  const SoundClip clip{.samples = {0.1f, -0.2f, 0.3f}};
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("gf-wav-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "clip.wav";
  ASSERT_TRUE(writeWav(clip, file));
  std::ifstream in(file, std::ios::binary);
  // istreambuf_iterator hands over raw bytes, where istream_iterator would skip those that look
  // like whitespace.
  const std::vector<std::uint8_t> written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(written, encodeWav(clip));
  EXPECT_FALSE(writeWav(clip, dir / "no-such-folder" / "clip.wav"));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine::testing
