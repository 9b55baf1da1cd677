#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/audio/sound_clip.h"

namespace engine {

/// `clip` as the bytes of a RIFF WAVE file: mono, 16-bit PCM, at the clip's sample rate.
std::vector<std::uint8_t> encodeWav(const SoundClip& clip);

/// Writes `clip` to `path` as a WAVE file; false when the file cannot be written.
bool writeWav(const SoundClip& clip, const std::filesystem::path& path);

}  // namespace engine
