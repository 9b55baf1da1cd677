/*
 * Saves an image as a four-channel PNG through stb_image_write, refusing one without a positive
 * size.
 */
#include "engine/render/pixel_image.h"

#include <stb_image_write.h>

namespace engine {

bool writePng(const std::filesystem::path& path, const PixelImage& image) {
  if (image.width <= 0 || image.height <= 0) return false;
  return stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) != 0;
}

}  // namespace engine
