#pragma once

#include <span>

#include "engine/render/font_atlas.h"

namespace content {

/// The baked files of the UI font (DejaVu Sans Bold), compiled into the program.
std::span<const unsigned char> uiFontTableBytes();
std::span<const unsigned char> uiFontPixelBytes();

/// The UI font's atlas, loaded from those files.
engine::FontAtlas uiFont();

}  // namespace content
