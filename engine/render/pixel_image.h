#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

/// RGBA pixels, 4 bytes each, rows from the top.
struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

/// Writes `image` as a PNG file; false when the file cannot be written.
bool writePng(const std::filesystem::path& path, const PixelImage& image);

}  // namespace engine
