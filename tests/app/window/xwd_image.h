#pragma once

#include <filesystem>
#include <optional>

#include "engine/render/pixel_image.h"

namespace app::testing {

/// Reads an X window dump (xwd's format, 24 or 32 bits a pixel, TrueColor); nullopt when the
/// file is not one.
std::optional<engine::PixelImage> readXwd(const std::filesystem::path& path);

/// Reads a PNG file as RGBA; nullopt when it cannot be read.
std::optional<engine::PixelImage> readPng(const std::filesystem::path& path);

}  // namespace app::testing
