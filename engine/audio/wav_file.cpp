/*
 * Builds the whole WAVE file in memory, a 44-byte header followed by the samples, and then writes
 * it to disk in one call.
 */
#include "engine/audio/wav_file.h"

#include <fstream>

namespace engine {
namespace {

// The array of 5 is a four-letter tag plus its terminating zero, which is not written.
void putText(std::vector<std::uint8_t>& out, const char (&text)[5]) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(text[i]));
}

// Writes the lowest byte first: 44100 is 0xAC44, so four bytes come out as 44 AC 00 00.
void putLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFFu));
}

}  // namespace

std::vector<std::uint8_t> encodeWav(const SoundClip& clip) {
  const std::vector<std::int16_t> pcm = toPcm16(clip);
  // Two bytes per mono sample: one second at 44100 Hz takes 88200.
  const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
  const auto rate = static_cast<std::uint32_t>(clip.sampleRateHz);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  putText(out, "RIFF");
  // This size leaves out the tag and the size field themselves, so it is 44 − 8 = 36 plus the
  // data.
  putLittleEndian(out, 36 + dataBytes, 4);
  putText(out, "WAVE");
  putText(out, "fmt ");
  putLittleEndian(out, 16, 4);  // format chunk size
  putLittleEndian(out, 1, 2);   // PCM
  putLittleEndian(out, 1, 2);   // mono
  putLittleEndian(out, rate, 4);
  putLittleEndian(out, rate * 2, 4);  // bytes per second
  putLittleEndian(out, 2, 2);         // bytes per frame
  putLittleEndian(out, 16, 2);        // bits per sample
  putText(out, "data");
  putLittleEndian(out, dataBytes, 4);
  for (std::int16_t s : pcm) putLittleEndian(out, static_cast<std::uint16_t>(s), 2);
  return out;
}

bool writeWav(const SoundClip& clip, const std::filesystem::path& path) {
  const std::vector<std::uint8_t> bytes = encodeWav(clip);
  // An existing file is replaced. The stream makes no directories, so the parent must already
  // exist.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

}  // namespace engine
