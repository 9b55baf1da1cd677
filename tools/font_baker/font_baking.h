#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/font_atlas.h"

namespace tools {

/// What to bake of a font, and how.
struct FontAtlasDef {
  float bakeEmPx = 36;  ///< the em size glyphs are baked at
  int paddingPx = 5;    ///< the distance field's reach outside a glyph
  /// Code points baked besides printable ASCII and Latin-1.
  std::vector<char32_t> extraCodePoints{0x2022, 0x2026, 0x2013, 0x2014, 0x2190, 0x2192, 0x2715, 0x2605};
};

/// Bakes a signed-distance-field atlas of `def`'s glyphs from TrueType bytes, on up to 8 threads:
/// the glyphs the font has, a solid block, and every non-zero kerning pair among them, packed as
/// tightly as shelves allow. Throws std::runtime_error when the font cannot be read or the glyphs
/// do not fit the largest atlas. stb_truetype trusts a font's tables: bake only fonts we ship.
engine::FontAtlas bakeFontAtlas(std::span<const std::uint8_t> ttf, const FontAtlasDef& def = {});

}  // namespace tools
