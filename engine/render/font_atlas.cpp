/*
 * Turns baked atlas data into glyph quads and kerning that text layout can look up. `load` decodes
 * the table and adds the pixels, and the constructor checks the whole before it derives anything
 * from it. Glyphs are then found through a hash map and kerning by binary search in the sorted
 * pairs, which is why `check` insists on strict order. The data is not changed after that, so
 * lookups do not check it again.
 */
#include "engine/render/font_atlas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/render/font_atlas_file.h"

namespace engine {

namespace {

constexpr char32_t kLastCodePoint = 0x10ffff;

[[noreturn]] void refuse(const std::string& why) {
  throw std::runtime_error("font atlas: " + why);
}

// Compares with `limit - length` because `start + length` could overflow. A 4-texel block in a
// 64-texel row may start at 60 at the latest, and an empty rect may start at the limit itself.
bool inside(int start, int length, int limit) {
  return start >= 0 && length >= 0 && start <= limit - length;
}

// A strict order, by left and then right: an equal pair is not before itself, so `check` catches
// repeats with the same test that the binary search uses.
bool kerningBefore(const KerningPair& a, char32_t left, char32_t right) {
  return a.left != left ? a.left < left : a.right < right;
}

// The binary search needs ascending glyphs, so `check` calls this only after its loop over the
// glyphs has passed.
bool hasGlyph(const std::vector<BakedGlyph>& glyphs, char32_t c) {
  const auto it = std::lower_bound(glyphs.begin(), glyphs.end(), c,
                                   [](const BakedGlyph& g, char32_t wanted) { return g.codePoint < wanted; });
  return it != glyphs.end() && it->codePoint == c;
}

// Called before the range check, so it must cope with any 32-bit value: "U+", eight hex digits and
// the terminator take 11 of the 16 chars.
std::string named(char32_t c) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  return text;
}

// The order of the checks matters: the size is bounded before it is multiplied, the pixel count is
// confirmed before texels are read, and the glyphs are verified before kerning searches them.
void check(const FontAtlasData& d) {
  for (const float v : {d.bakeEmPx, d.ascent, d.descent, d.lineGap}) {
    if (!std::isfinite(v)) refuse("a metric is not a finite number");
  }
  if (!(d.bakeEmPx > 0)) refuse("the bake size is not positive");
  if (d.width < 1 || d.height < 1 || d.width > kMaxFontAtlasSidePx || d.height > kMaxFontAtlasSidePx) {
    refuse("the atlas size " + std::to_string(d.width) + "x" + std::to_string(d.height) + " is out of range");
  }
  if (d.pixels.size() != static_cast<std::size_t>(d.width) * static_cast<std::size_t>(d.height)) {
    refuse("the atlas has " + std::to_string(d.pixels.size()) + " texels, not " + std::to_string(d.width) + " x " +
           std::to_string(d.height));
  }
  if (!inside(d.solidX, kSolidBlockPx, d.width) || !inside(d.solidY, kSolidBlockPx, d.height)) {
    refuse("the solid block lies outside the atlas");
  }
  for (int row = 0; row < kSolidBlockPx; ++row) {
    const auto first = d.pixels.begin() + (d.solidY + row) * d.width + d.solidX;
    if (!std::all_of(first, first + kSolidBlockPx, [](std::uint8_t t) { return t == 255; })) {
      refuse("the solid block is not solid");
    }
  }
  for (std::size_t i = 0; i < d.glyphs.size(); ++i) {
    const BakedGlyph& g = d.glyphs[i];
    const std::string which = "glyph " + named(g.codePoint);
    if (g.codePoint > kLastCodePoint) refuse(which + " is no code point");
    if (i > 0 && d.glyphs[i - 1].codePoint >= g.codePoint) refuse(which + " is out of order or repeated");
    if (!std::isfinite(g.advance)) refuse(which + " has no finite advance");
    if (!inside(g.x, g.width, d.width) || !inside(g.y, g.height, d.height)) refuse(which + " lies outside the atlas");
  }
  for (std::size_t i = 0; i < d.kerning.size(); ++i) {
    const KerningPair& k = d.kerning[i];
    if (!hasGlyph(d.glyphs, k.left) || !hasGlyph(d.glyphs, k.right)) {
      refuse("a kerning pair names a glyph the atlas lacks");
    }
    if (i > 0 && !kerningBefore(d.kerning[i - 1], k.left, k.right)) {
      refuse("kerning pairs are out of order or repeated");
    }
    if (!std::isfinite(k.advance) || k.advance == 0) refuse("a kerning pair is zero or not finite");
  }
}

}  // namespace

FontAtlas::FontAtlas(FontAtlasData data) : data_(std::move(data)) {
  check(data_);
  const auto w = static_cast<float>(data_.width);
  const auto h = static_cast<float>(data_.height);
  // The block's middle is the corner shared by four solid texels, so linear filtering there reads
  // nothing else. A block at x = 0 in an atlas 64 wide gives 2 / 64 = 0.03125.
  solidUv_ = {static_cast<float>(data_.solidX + kSolidBlockPx / 2) / w,
              static_cast<float>(data_.solidY + kSolidBlockPx / 2) / h};
  for (const BakedGlyph& b : data_.glyphs) {
    Glyph& g = glyphs_[b.codePoint];
    g.advance = b.advance;
    // A blank glyph such as a space keeps its advance, with a zero quad and zero uvs.
    if (b.width == 0 || b.height == 0) continue;
    g.size = {static_cast<float>(b.width), static_cast<float>(b.height)};
    g.offset = {static_cast<float>(b.offsetX), static_cast<float>(b.offsetY)};
    // Texel rows run down but the quad's y runs up, so `uvMin` takes the lower edge. A glyph at y
    // = 10, 20 high, in an atlas 100 high gets 0.3 here and 0.1 in `uvMax`.
    g.uvMin = {static_cast<float>(b.x) / w, static_cast<float>(b.y + b.height) / h};
    g.uvMax = {static_cast<float>(b.x + b.width) / w, static_cast<float>(b.y) / h};
  }
  // Without a baked '?', `missing_` stays all zero, and an unknown character draws nothing and
  // takes no room.
  if (const auto it = glyphs_.find(U'?'); it != glyphs_.end()) missing_ = it->second;
}

FontAtlas FontAtlas::load(std::span<const std::uint8_t> table, std::span<const std::uint8_t> pixels) {
  FontAtlasData data = decodeFontAtlasTable(table);
  // The pixel count is not compared here; the constructor does that against the table's width and
  // height.
  data.pixels.assign(pixels.begin(), pixels.end());
  return FontAtlas(std::move(data));
}

const Glyph& FontAtlas::glyph(char32_t codePoint) const {
  const auto it = glyphs_.find(codePoint);
  return it == glyphs_.end() ? missing_ : it->second;
}

float FontAtlas::kerning(char32_t left, char32_t right) const {
  const auto it = std::lower_bound(
      data_.kerning.begin(), data_.kerning.end(), std::pair{left, right},
      [](const KerningPair& k, std::pair<char32_t, char32_t> p) { return kerningBefore(k, p.first, p.second); });
  // The search stops at the first pair not before the wanted one, which may be a different pair,
  // so both halves are compared. An absent pair means no extra advance.
  return it != data_.kerning.end() && it->left == left && it->right == right ? it->advance : 0.0f;
}

}  // namespace engine
