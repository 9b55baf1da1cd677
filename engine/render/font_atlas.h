#pragma once
// A signed-distance-field atlas of one font, made ahead of time (tools/font_baker) and loaded
// ready-made: every glyph was baked once at a single size and is drawn sharp at any size by the
// 2D shader (a texel of 0.5 is the glyph's edge). One 4x4 block of the atlas is solid, for shapes.
// Loading needs no font library, no file system and no threads.

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// Side of the atlas's solid block, texels.
constexpr int kSolidBlockPx = 4;
/// The widest and tallest atlas every GL ES 3.0 device can hold, texels.
constexpr int kMaxFontAtlasSidePx = 2048;

/// One glyph as baked: its metrics in bake pixels and its place in the atlas in texels.
struct BakedGlyph {
  char32_t codePoint = 0;
  float advance = 0;          ///< pen advance
  int offsetX = 0;            ///< left of the bitmap from the pen
  int offsetY = 0;            ///< bottom of the bitmap from the baseline, y up
  int x = 0, y = 0;           ///< top-left texel (rows from the top)
  int width = 0, height = 0;  ///< texels (0 for a blank glyph)

  bool operator==(const BakedGlyph&) const = default;
};

/// Extra advance between two baked glyphs, bake pixels; only non-zero pairs are kept.
struct KerningPair {
  char32_t left = 0, right = 0;
  float advance = 0;

  bool operator==(const KerningPair&) const = default;
};

/// Everything an atlas holds, as plain data: what the baker makes and the atlas files store.
struct FontAtlasData {
  float bakeEmPx = 0;                          ///< the em size glyphs were baked at
  float ascent = 0, descent = 0, lineGap = 0;  ///< bake pixels, descent negative
  int width = 0, height = 0;                   ///< texels
  int solidX = 0, solidY = 0;                  ///< top-left texel of the solid block
  std::vector<BakedGlyph> glyphs{};            ///< ascending code points
  std::vector<KerningPair> kerning{};          ///< ascending (left, right)
  std::vector<std::uint8_t> pixels{};          ///< one byte a texel, rows from the top, width * height

  bool operator==(const FontAtlasData&) const = default;
};

/// A glyph as text layout draws it.
struct Glyph {
  float advance = 0;  ///< pen advance, in bake pixels
  Vec2 offset{0, 0};  ///< bottom-left of the quad from the pen on the baseline, bake pixels, y up
  Vec2 size{0, 0};    ///< quad size in bake pixels (0 for a blank glyph)
  Vec2 uvMin{0, 0};   ///< uv at the quad's bottom-left
  Vec2 uvMax{0, 0};   ///< uv at the quad's top-right
};

class FontAtlas {
 public:
  /// Checks `data` and makes the atlas of it. Throws std::runtime_error when it is inconsistent
  /// (pixel count, a rect outside the atlas, code points out of order, kerning of unknown glyphs).
  explicit FontAtlas(FontAtlasData data);
  /// Reads an atlas from its table and pixel files (format in font_atlas_file.h). Throws
  /// std::runtime_error when they are truncated or inconsistent.
  static FontAtlas load(std::span<const std::uint8_t> table, std::span<const std::uint8_t> pixels);
  FontAtlas(FontAtlas&&) = default;
  FontAtlas& operator=(FontAtlas&&) = default;
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  /// The glyph of `codePoint`, or of '?' when it was not baked.
  const Glyph& glyph(char32_t codePoint) const;
  bool has(char32_t codePoint) const { return glyphs_.contains(codePoint); }
  /// Extra advance between two glyphs, bake pixels.
  float kerning(char32_t left, char32_t right) const;

  float bakeEmPx() const { return data_.bakeEmPx; }
  /// Above and below the baseline (descent is negative), and the gap between lines; bake pixels.
  float ascent() const { return data_.ascent; }
  float descent() const { return data_.descent; }
  float lineGap() const { return data_.lineGap; }

  int width() const { return data_.width; }
  int height() const { return data_.height; }
  /// One byte a texel, rows from the top, width() * height().
  const std::vector<std::uint8_t>& pixels() const { return data_.pixels; }
  /// A texel inside the solid block.
  Vec2 solidUv() const { return solidUv_; }
  /// What the atlas was made of, for writing it out.
  const FontAtlasData& data() const { return data_; }

 private:
  FontAtlasData data_;
  std::unordered_map<char32_t, Glyph> glyphs_;
  Glyph missing_{};
  Vec2 solidUv_{0, 0};
};

}  // namespace engine
