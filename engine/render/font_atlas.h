#pragma once
// A signed-distance-field atlas of one TrueType font, made with stb_truetype when the renderer
// starts: every glyph is baked once at a single size and drawn sharp at any size by the 2D
// shader (a texel of 0.5 is the glyph's edge). One block of the atlas is solid, for shapes.

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct FontAtlasDef {
  float bakeEmPx = 36;          ///< the em size glyphs are baked at
  int paddingPx = 5;            ///< the distance field's reach outside a glyph
  int atlasWidthPx = 1024;
  /// Code points baked besides printable ASCII and Latin-1.
  std::vector<char32_t> extraCodePoints{0x2022, 0x2026, 0x2013, 0x2014, 0x2190, 0x2192, 0x2715, 0x2605};
};

struct Glyph {
  float advance = 0;       ///< pen advance, in bake pixels
  Vec2 offset{0, 0};       ///< bottom-left of the quad from the pen on the baseline, bake pixels, y up
  Vec2 size{0, 0};         ///< quad size in bake pixels (0 for a blank glyph)
  Vec2 uvMin{0, 0};        ///< uv at the quad's bottom-left
  Vec2 uvMax{0, 0};        ///< uv at the quad's top-right
};

class FontAtlas {
 public:
  /// Bakes the atlas from TrueType bytes that outlive the atlas, on up to 8 threads. Throws
  /// std::runtime_error when the font cannot be read.
  FontAtlas(std::span<const unsigned char> ttf, const FontAtlasDef& def = {});
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;
  ~FontAtlas();

  /// The glyph of `codePoint`, or of '?' when it was not baked.
  const Glyph& glyph(char32_t codePoint) const;
  bool has(char32_t codePoint) const { return glyphs_.contains(codePoint); }
  /// Extra advance between two glyphs, bake pixels.
  float kerning(char32_t left, char32_t right) const;

  float bakeEmPx() const { return bakeEmPx_; }
  /// Above and below the baseline (descent is negative), and the gap between lines; bake pixels.
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }
  float lineGap() const { return lineGap_; }

  int width() const { return width_; }
  int height() const { return height_; }
  /// One byte a texel, rows from the top, width() * height().
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  /// A texel inside the solid block.
  Vec2 solidUv() const { return solidUv_; }

 private:
  struct Font;
  std::unique_ptr<Font> font_;
  std::unordered_map<char32_t, Glyph> glyphs_;
  Glyph missing_{};
  float bakeEmPx_ = 0;
  float ascent_ = 0, descent_ = 0, lineGap_ = 0;
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> pixels_;
  Vec2 solidUv_{0, 0};
};

}  // namespace engine
