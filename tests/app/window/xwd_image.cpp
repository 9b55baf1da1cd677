/*
 * Turns picture files into RGBA pixels, with rows packed without padding, so image checks can
 * treat both kinds alike. An xwd dump is decoded by hand: its header of big-endian words tells
 * where the pixels begin, how long a row is and which bits hold each colour. PNG decoding is left
 * to stb_image.
 */
#include "xwd_image.h"

#include <stb_image.h>

#include <array>
#include <bit>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace app::testing {

namespace {

// Widening before the shift keeps a top byte of 128 or more out of an int's sign bit. The caller
// must have checked that at + 3 is inside bytes.
std::uint32_t bigEndian(const std::vector<unsigned char>& bytes, std::size_t at) {
  return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) | (std::uint32_t{bytes[at + 2]} << 8) |
         std::uint32_t{bytes[at + 3]};
}

}  // namespace

std::optional<engine::PixelImage> readXwd(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (bytes.size() < 100) return std::nullopt;
  std::array<std::uint32_t, 25> h{};
  for (std::size_t i = 0; i < h.size(); ++i) h[i] = bigEndian(bytes, 4 * i);
  const std::uint32_t headerSize = h[0], width = h[4], height = h[5], byteOrder = h[7], bitsPerPixel = h[11],
                      bytesPerLine = h[12], redMask = h[14], greenMask = h[15], blueMask = h[16], colours = h[19];
  if (h[1] != 7 || (bitsPerPixel != 32 && bitsPerPixel != 24) || redMask == 0) return std::nullopt;
  // A table of 12-byte colour entries sits between the header and the pixels.
  const std::size_t data = headerSize + 12u * colours;
  if (bytes.size() < data + std::size_t{bytesPerLine} * height) return std::nullopt;
  engine::PixelImage image{.width = static_cast<int>(width), .height = static_cast<int>(height), .rgba = {}};
  image.rgba.resize(std::size_t{width} * height * 4);
  const std::size_t step = bitsPerPixel / 8;
  // Moves the masked bits down to bit 0: with mask 0xff0000, pixel 0x3385eb gives 0x33, or 51.
  auto channel = [](std::uint32_t pixel, std::uint32_t mask) {
    return static_cast<std::uint8_t>((pixel & mask) >> std::countr_zero(mask));
  };
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      const std::size_t at = data + std::size_t{y} * bytesPerLine + x * step;
      std::uint32_t pixel = 0;
      for (std::size_t b = 0; b < step; ++b) {
        const std::uint32_t byte = bytes[at + b];
        // Order 0 puts the lowest byte first; otherwise the first of three bytes is shifted by 16.
        pixel |= byteOrder == 0 ? byte << (8 * b) : byte << (8 * (step - 1 - b));
      }
      std::uint8_t* out = &image.rgba[(std::size_t{y} * width + x) * 4];
      out[0] = channel(pixel, redMask);
      out[1] = channel(pixel, greenMask);
      out[2] = channel(pixel, blueMask);
      out[3] = 255;
    }
  }
  return image;
}

std::optional<engine::PixelImage> readPng(const std::filesystem::path& path) {
  int w = 0, h = 0, n = 0;
  unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &n, 4);
  if (!pixels) return std::nullopt;
  // The pixels are copied before stb_image's buffer is freed; the 4 asked for above gives RGBA
  // whatever channel count n reports.
  engine::PixelImage image{.width = w, .height = h,
                           .rgba = std::vector<std::uint8_t>(pixels, pixels + std::size_t(w) * std::size_t(h) * 4)};
  stbi_image_free(pixels);
  return image;
}

}  // namespace app::testing
