#pragma once
// The two files of a baked font atlas.
//
// Pixels: width * height bytes, one a texel, rows from the top; nothing else.
//
// Table: little-endian, fixed-size fields, no padding; its size is exactly
// 36 + 20 * glyphs + 8 * kerning pairs bytes.
//   header   0  4 bytes  "SDF1" (format 1)
//            4  f32      bake em size, pixels
//            8  f32      ascent         12  f32  descent (negative)      16  f32  line gap
//           20  u16      atlas width    22  u16  atlas height
//           24  u16      solid block x  26  u16  solid block y           (top-left texel)
//           28  u32      glyph count    32  u32  kerning pair count
//   glyph    0  u32      code point (ascending, no repeats)
//            4  f32      advance
//            8  i16      offset x       10  i16  offset y               (bitmap's bottom-left, y up)
//           12  u16      x              14  u16  y                      (top-left texel)
//           16  u16      width          18  u16  height                 (0 x 0 for a blank glyph)
//   kerning  0  u16      left glyph     2   u16  right glyph            (indices into the glyphs)
//            4  f32      extra advance (non-zero), pairs ascending by (left, right)

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/font_atlas.h"

namespace engine {

/// The table file of `data` (all of it but the pixels). Throws std::runtime_error when a value
/// does not fit its field.
std::vector<std::uint8_t> encodeFontAtlasTable(const FontAtlasData& data);

/// Reads a table file into everything but the pixels. Throws std::runtime_error when the bytes are
/// not a table or are truncated, too long, or name glyphs they lack; never reads past `table`.
FontAtlasData decodeFontAtlasTable(std::span<const std::uint8_t> table);

}  // namespace engine
