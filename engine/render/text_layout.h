#pragma once
// Lays text out in a rect: lines break at spaces (and at "\n") to fit the width, and the text
// shrinks when a word is wider than the rect or the lines are taller than it. The block is
// centred vertically; each line is aligned left, centred or right.

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/font_atlas.h"
#include "engine/ui/rect_px.h"
#include "engine/ui/text.h"

namespace engine {

struct PlacedGlyph {
  RectPx quadPx{};
  Vec2 uvMin{0, 0};
  Vec2 uvMax{0, 0};
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  float fontSizePx = 0;  ///< the size used, after any shrinking
  int lineCount = 0;
  RectPx inkPx{};        ///< the union of the glyph quads (empty when there are none)
};

/// UTF-8 to code points; a malformed byte reads as U+FFFD.
std::u32string decodeUtf8(std::string_view text);

/// The width of one line of `text` at `fontSizePx` (no wrapping).
float lineWidthPx(const FontAtlas& font, std::u32string_view text, float fontSizePx);

TextLayout layoutText(const FontAtlas& font, std::string_view utf8, const RectPx& rectPx, float fontSizePx,
                      TextAlignment alignment);

}  // namespace engine
