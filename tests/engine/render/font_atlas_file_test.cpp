// The baked atlas's files read back as written, and damaged files are refused: a tiny atlas made
// here shows each fault on its own; the UI font's shipped files show it at full size.

#include "engine/render/font_atlas_file.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <vector>

#include "content/fonts/ui_font.h"
#include "engine/render/font_atlas.h"

namespace engine {
namespace {

// The table is a 36-byte header, then 20 bytes a glyph, then the kerning pairs. With the tiny
// atlas's four glyphs the pairs start at 36 + 80 = 116, so adding a glyph to it means changing the
// 4 here as well.
constexpr std::size_t kGlyphsAt = 36;
constexpr std::size_t kGlyphBytes = 20;
constexpr std::size_t kKerningAt = kGlyphsAt + 4 * kGlyphBytes;

/// A 16x8 atlas: the solid block at the top-left, '?', 'A' and 'B' beside it, a blank space.
FontAtlasData tinyAtlas() {
  // Glyphs are listed by ascending code point and kerning pairs by ascending glyph order, since
  // the damage cases below show that a table in any other order is refused.
  FontAtlasData d{.bakeEmPx = 12, .ascent = 9.5f, .descent = -2.25f, .lineGap = 0.5f, .width = 16, .height = 8};
  d.glyphs = {
      {.codePoint = U' ', .advance = 3},
      {.codePoint = U'?', .advance = 5, .offsetX = 1, .offsetY = 0, .x = 5, .y = 0, .width = 3, .height = 5},
      {.codePoint = U'A', .advance = 6.5f, .offsetX = -1, .offsetY = -2, .x = 9, .y = 0, .width = 4, .height = 6},
      {.codePoint = U'B', .advance = 6, .offsetX = 0, .offsetY = 1, .x = 5, .y = 6, .width = 2, .height = 2}};
  d.kerning = {{U'A', U'B', -0.5f}, {U'B', U'A', 0.25f}};
  d.pixels.assign(16 * 8, 0);
  // The block has to be fully opaque before the glyphs are drawn beside it; a row of the atlas is
  // 16 texels, hence y * 16 + x.
  for (int y = 0; y < kSolidBlockPx; ++y) {
    for (int x = 0; x < kSolidBlockPx; ++x) d.pixels[static_cast<std::size_t>(y * 16 + x)] = 255;
  }
  // The space has no width or height, so both loops pass over it and it leaves no texels.
  for (const BakedGlyph& g : d.glyphs) {
    for (int y = g.y; y < g.y + g.height; ++y) {
      for (int x = g.x; x < g.x + g.width; ++x) d.pixels[static_cast<std::size_t>(y * 16 + x)] = 128;
    }
  }
  return d;
}

// Low byte first. at() throws on an offset outside the table, so a mistyped offset in a damage
// case fails the test instead of writing elsewhere.
void put16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t v) {
  bytes.at(at) = static_cast<std::uint8_t>(v);
  bytes.at(at + 1) = static_cast<std::uint8_t>(v >> 8);
}

// The low half goes first, so the four bytes end up little-endian like those of put16.
void put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t v) {
  put16(bytes, at, v & 0xffff);
  put16(bytes, at + 2, v >> 16);
}

// Byte position of a field inside a glyph record: glyphField(2, 12) is 36 + 40 + 12 = 88, the x of
// 'A'. Writing 13 there puts its right edge at 13 + 4 = 17 in an atlas 16 wide.
std::size_t glyphField(std::size_t glyph, std::size_t offset) {
  return kGlyphsAt + glyph * kGlyphBytes + offset;
}
// A pair takes 8 bytes: two 16-bit glyph indices, then the amount as a float at offset 4.
// kerningField(1, 2) is 116 + 8 + 2 = 126, the second index of the second pair.
std::size_t kerningField(std::size_t pair, std::size_t offset) {
  return kKerningAt + pair * 8 + offset;
}

TEST(FontAtlasFileTest, ATableReadsBackAsWritten) {
  const FontAtlasData d = tinyAtlas();
  const std::vector<std::uint8_t> table = encodeFontAtlasTable(d);
  EXPECT_EQ(table.size(), 36u + 4 * 20 + 2 * 8);
  const FontAtlas atlas = FontAtlas::load(table, d.pixels);
  EXPECT_EQ(atlas.data(), d);

  EXPECT_EQ(atlas.bakeEmPx(), 12);
  EXPECT_EQ(atlas.ascent(), 9.5f);
  EXPECT_EQ(atlas.descent(), -2.25f);
  EXPECT_EQ(atlas.lineGap(), 0.5f);
  const Glyph& a = atlas.glyph(U'A');
  EXPECT_EQ(a.advance, 6.5f);
  EXPECT_EQ(a.offset, Vec2(-1, -2));
  EXPECT_EQ(a.size, Vec2(4, 6));
  // Texel rows run downwards, so the bottom of a glyph has the larger v: 'A' starts at row 0 and
  // is 6 high, which puts its bottom at 6 / 8 and its top at 0.
  EXPECT_EQ(a.uvMin, Vec2(9.0f / 16, 6.0f / 8)) << "bottom-left";
  EXPECT_EQ(a.uvMax, Vec2(13.0f / 16, 0)) << "top-right";
  EXPECT_EQ(atlas.glyph(U' ').advance, 3);
  EXPECT_EQ(atlas.glyph(U' ').size, Vec2(0, 0));
  EXPECT_TRUE(atlas.has(U' '));
  EXPECT_FALSE(atlas.has(U'Z'));
  EXPECT_EQ(atlas.glyph(U'Z').uvMin, atlas.glyph(U'?').uvMin) << "an unbaked glyph draws as '?'";
  EXPECT_EQ(atlas.kerning(U'A', U'B'), -0.5f);
  EXPECT_EQ(atlas.kerning(U'B', U'A'), 0.25f);
  EXPECT_EQ(atlas.kerning(U'A', U'A'), 0);
  // A code point that was never baked has no kerning, even though it is drawn with the glyph of
  // '?'.
  EXPECT_EQ(atlas.kerning(U'Z', U'B'), 0);
  EXPECT_EQ(atlas.solidUv(), Vec2(2.0f / 16, 2.0f / 8));
}

// Cuts that fall on a record boundary count too: at 116 bytes the glyphs are whole, but the header
// still promises two kerning pairs.
TEST(FontAtlasFileTest, EveryTruncatedTableIsRefused) {
  const FontAtlasData d = tinyAtlas();
  const std::vector<std::uint8_t> table = encodeFontAtlasTable(d);
  for (std::size_t length = 0; length < table.size(); ++length) {
    // A copy of exactly `length` bytes, so that reading past it is a fault the sanitizer sees.
    const std::vector<std::uint8_t> cut(table.begin(), table.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_THROW(FontAtlas::load(cut, d.pixels), std::runtime_error) << "cut to " << length << " bytes";
  }
}

TEST(FontAtlasFileTest, DamagedFilesAreRefused) {
  using Table = std::vector<std::uint8_t>;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float infinity = std::numeric_limits<float>::infinity();
  // The bare offsets in the cases are header fields: 4 holds the bake size, 8 a metric, 20 and 22
  // the atlas width and height, 24 and 26 the solid block's corner, 28 the glyph count and 32 the
  // kerning count.
  const struct {
    const char* fault;
    // A std::function rather than a plain function pointer, because the cases that write a NaN or
    // an infinity capture it.
    std::function<void(Table& table, Table& pixels)> damage;
  } cases[] = {
      {"another format", [](Table& t, Table&) { t[3] = '2'; }},
      {"a glyph more than stored", [](Table& t, Table&) { put32(t, 28, 5); }},
      {"a glyph fewer than stored", [](Table& t, Table&) { put32(t, 28, 3); }},
      {"a kerning pair more than stored", [](Table& t, Table&) { put32(t, 32, 3); }},
      {"a count near 2^32", [](Table& t, Table&) { put32(t, 28, 0xffffffff); }},
      {"a byte past the end", [](Table& t, Table&) { t.push_back(0); }},
      {"a zero-wide atlas", [](Table& t, Table&) { put16(t, 20, 0); }},
      {"an atlas wider than its pixels", [](Table& t, Table&) { put16(t, 20, 17); }},
      {"an atlas past the largest",
       [](Table& t, Table& p) {
         put16(t, 20, 4096);
         put16(t, 22, 2);
         // Resized to match the new 4096 by 2 header, so that a wrong pixel count cannot be the
         // reason for the refusal.
         p.resize(4096 * 2);
       }},
      {"pixels a texel short", [](Table&, Table& p) { p.pop_back(); }},
      {"pixels a texel long", [](Table&, Table& p) { p.push_back(0); }},
      {"the solid block past the right edge", [](Table& t, Table&) { put16(t, 24, 13); }},
      {"the solid block not solid", [](Table& t, Table&) { put16(t, 26, 1); }},
      {"a bake size of zero", [](Table& t, Table&) { put32(t, 4, 0); }},
      {"a metric that is no number", [=](Table& t, Table&) { put32(t, 8, std::bit_cast<std::uint32_t>(nan)); }},
      {"a glyph past the right edge", [](Table& t, Table&) { put16(t, glyphField(2, 12), 13); }},
      {"a glyph past the bottom edge", [](Table& t, Table&) { put16(t, glyphField(2, 14), 3); }},
      {"a glyph's uv far outside", [](Table& t, Table&) { put16(t, glyphField(3, 16), 0xffff); }},
      {"code points out of order",
       [](Table& t, Table&) {
         // Swaps the code points of records 1 and 2, which leaves 'A' ahead of '?'.
         put32(t, glyphField(1, 0), U'A');
         put32(t, glyphField(2, 0), U'?');
       }},
      {"a code point twice", [](Table& t, Table&) { put32(t, glyphField(2, 0), U'?'); }},
      {"no code point", [](Table& t, Table&) { put32(t, glyphField(3, 0), 0x110000); }},
      {"an endless advance",
       [=](Table& t, Table&) { put32(t, glyphField(2, 4), std::bit_cast<std::uint32_t>(infinity)); }},
      {"kerning past the last glyph", [](Table& t, Table&) { put16(t, kerningField(1, 2), 4); }},
      {"kerning pairs out of order",
       [](Table& t, Table&) {
         // Kerning refers to glyphs by index, where 2 is 'A' and 3 is 'B'. The pairs become (3, 2)
         // then (2, 3), the reverse of the stored order.
         put16(t, kerningField(0, 0), 3);
         put16(t, kerningField(0, 2), 2);
         put16(t, kerningField(1, 0), 2);
         put16(t, kerningField(1, 2), 3);
       }},
      {"a kerning pair twice",
       [](Table& t, Table&) {
         // The first pair is already (2, 3), so the second now repeats it.
         put16(t, kerningField(1, 0), 2);
         put16(t, kerningField(1, 2), 3);
       }},
      {"a zero kerning pair", [](Table& t, Table&) { put32(t, kerningField(0, 4), 0); }},
  };
  const FontAtlasData d = tinyAtlas();
  for (const auto& c : cases) {
    // Each case starts from a fresh table and fresh pixels, so faults do not pile up from one case
    // to the next.
    Table table = encodeFontAtlasTable(d);
    Table pixels = d.pixels;
    c.damage(table, pixels);
    EXPECT_THROW(FontAtlas::load(table, pixels), std::runtime_error) << c.fault;
  }
}

TEST(FontAtlasFileTest, AtlasDataThatNoFileCouldHoldIsRefused) {
  FontAtlasData negative = tinyAtlas();
  // The constructor takes data that never went through a file, so it has to refuse this by itself,
  // just as the encoder does.
  negative.glyphs[2].x = -1;
  EXPECT_THROW(FontAtlas{negative}, std::runtime_error);
  EXPECT_THROW(encodeFontAtlasTable(negative), std::runtime_error);

  FontAtlasData far = tinyAtlas();
  // A signed 16-bit field ends at 32767, so 40000 would wrap if it were written.
  far.glyphs[2].offsetX = 40000;
  EXPECT_THROW(encodeFontAtlasTable(far), std::runtime_error) << "an offset past an i16";

  FontAtlasData stranger = tinyAtlas();
  // 'Z' has no glyph in the tiny atlas, so there is no index by which the pair could be stored.
  stranger.kerning.push_back({U'B', U'Z', 1});
  EXPECT_THROW(FontAtlas{stranger}, std::runtime_error);
  EXPECT_THROW(encodeFontAtlasTable(stranger), std::runtime_error);
}

TEST(FontAtlasFileTest, TheShippedFilesLoadAndRefuseDamage) {
  const std::span<const unsigned char> table = content::uiFontTableBytes();
  const std::span<const unsigned char> pixels = content::uiFontPixelBytes();
  const FontAtlas atlas = FontAtlas::load(table, pixels);
  // Loading and encoding again must give the same bytes, which holds only if the encoder writes
  // one fixed form and loading loses nothing.
  EXPECT_EQ(encodeFontAtlasTable(atlas.data()), std::vector<std::uint8_t>(table.begin(), table.end()));

  const std::vector<std::uint8_t> shortTable(table.begin(), table.end() - 1);
  EXPECT_THROW(FontAtlas::load(shortTable, pixels), std::runtime_error);
  // One row is width() texels, so the pixels stay a whole number of rows and only the height
  // disagrees.
  const std::vector<std::uint8_t> shortPixels(pixels.begin(), pixels.end() - atlas.width());
  EXPECT_THROW(FontAtlas::load(table, shortPixels), std::runtime_error) << "the last row missing";
}

}  // namespace
}  // namespace engine
