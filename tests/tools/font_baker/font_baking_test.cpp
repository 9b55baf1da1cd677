// The UI font's committed atlas is what the baker makes of the font today, and loads back as the
// very atlas that was baked.

#include "tools/font_baker/font_baking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/fonts/ui_font.h"
#include "engine/render/font_atlas_file.h"

namespace tools {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Ends the failure messages about stale files, so that whoever changed the font or the baker sees
// the command that renews them.
const char* const kRebake = "re-bake it with: cmake --build --preset debug --target bake-ui-font";

// Opened in binary mode so that no byte is translated on the way in. A file that cannot be opened
// throws, while an empty one yields an empty vector.
Bytes readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Where two byte strings first differ, for a message; the strings themselves are too long to print.
std::string firstDifference(const Bytes& a, const Bytes& b) {
  // The form with both ends stops at the shorter string. For {1, 2} and {1, 2, 3} it reports sizes
  // 2 and 3 and byte 2, one past the shorter string.
  const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) + ", first difference at byte " +
         std::to_string(ia - a.begin());
}

// Shares one font file and one fresh bake among the tests, which compare them with the committed
// files and with the atlas the program loads.
class FontBakingTest : public ::testing::Test {
 protected:
  // Read on the first call and kept for the rest of the process. If reading throws, the static
  // stays unset and the next call tries again.
  static const Bytes& ttf() {
    static const Bytes bytes = readFile(GF_UI_FONT_TTF);
    return bytes;
  }
  // Baked once and handed out as const, so no test can alter what the others compare against.
  static const engine::FontAtlas& baked() {
    static const engine::FontAtlas atlas = bakeFontAtlas(ttf());
    return atlas;
  }
  // A path without its ending; the tests add ".glyphs" for the table and ".r8" for the pixels.
  const std::string committed_ = GF_UI_FONT_ATLAS;
};

TEST_F(FontBakingTest, TheCommittedFilesAreAFreshBake) {
  const Bytes table = engine::encodeFontAtlasTable(baked().data());
  const Bytes committedTable = readFile(committed_ + ".glyphs");
  // Compares inside EXPECT_TRUE, since EXPECT_EQ would try to print both byte strings on failure.
  EXPECT_TRUE(table == committedTable) << committed_ << ".glyphs is not what the baker makes of the font now ("
                                       << firstDifference(table, committedTable) << "); " << kRebake;
  const Bytes committedPixels = readFile(committed_ + ".r8");
  EXPECT_TRUE(baked().pixels() == committedPixels)
      << committed_ << ".r8 is not what the baker makes of the font now ("
      << firstDifference(baked().pixels(), committedPixels) << "); " << kRebake;
}

// Follows the atlas in two steps: the embedded bytes equal the committed files, and the atlas
// decoded by uiFont() equals the fresh bake.
TEST_F(FontBakingTest, TheProgramLoadsTheBakedAtlas) {
  const Bytes committedTable = readFile(committed_ + ".glyphs");
  const Bytes committedPixels = readFile(committed_ + ".r8");
  const std::span<const unsigned char> shippedTable = content::uiFontTableBytes();
  const std::span<const unsigned char> shippedPixels = content::uiFontPixelBytes();
  EXPECT_TRUE(std::ranges::equal(shippedTable, committedTable)) << "the program embeds another table";
  EXPECT_TRUE(std::ranges::equal(shippedPixels, committedPixels)) << "the program embeds other pixels";

  const engine::FontAtlas loaded = content::uiFont();
  const engine::FontAtlas& b = baked();
  // Comparing the data as a whole covers the stored fields; the checks after it go through the
  // accessors, which the data comparison does not exercise.
  EXPECT_TRUE(loaded.data() == b.data()) << kRebake;
  EXPECT_EQ(loaded.width(), b.width());
  EXPECT_EQ(loaded.height(), b.height());
  EXPECT_EQ(loaded.solidUv(), b.solidUv());
  EXPECT_EQ(loaded.bakeEmPx(), b.bakeEmPx());
  EXPECT_EQ(loaded.ascent(), b.ascent());
  EXPECT_EQ(loaded.descent(), b.descent());
  EXPECT_EQ(loaded.lineGap(), b.lineGap());
  for (const engine::BakedGlyph& left : b.data().glyphs) {
    const char32_t c = left.codePoint;
    // Asserted before the lookups below, so that they are only made for a character the loaded
    // atlas has.
    ASSERT_TRUE(loaded.has(c)) << "U+" << std::hex << static_cast<unsigned>(c);
    const engine::Glyph& l = loaded.glyph(c);
    const engine::Glyph& g = b.glyph(c);
    EXPECT_EQ(l.advance, g.advance);
    EXPECT_EQ(l.offset, g.offset);
    EXPECT_EQ(l.size, g.size);
    EXPECT_EQ(l.uvMin, g.uvMin);
    EXPECT_EQ(l.uvMax, g.uvMax);
    // Kerning belongs to an ordered pair, so each glyph is tried on the left with every glyph on
    // the right. The assertion ends the test at the first wrong pair instead of reporting
    // thousands.
    for (const engine::BakedGlyph& right : b.data().glyphs) {
      ASSERT_EQ(loaded.kerning(c, right.codePoint), b.kerning(c, right.codePoint))
          << "U+" << std::hex << static_cast<unsigned>(c) << " U+" << static_cast<unsigned>(right.codePoint);
    }
  }
}

TEST_F(FontBakingTest, TheBakeHoldsTheGlyphSetItsKerningAndNothingElse) {
  const engine::FontAtlas& b = baked();
  std::vector<char32_t> wanted;
  // 32 to 126 are the 95 printable ASCII characters, and 0xa1 to 0xff are 95 more from Latin-1.
  for (char32_t c = 32; c < 127; ++c) wanted.push_back(c);
  for (char32_t c = 0xa1; c < 0x100; ++c) wanted.push_back(c);
  for (const char32_t c : FontAtlasDef{}.extraCodePoints) wanted.push_back(c);
  for (const char32_t c : wanted) EXPECT_TRUE(b.has(c)) << "U+" << std::hex << static_cast<unsigned>(c);
  // With every wanted character found, an equal count leaves no room for extra glyphs. This needs
  // a wanted list without repeats.
  EXPECT_EQ(b.data().glyphs.size(), wanted.size());

  EXPECT_FALSE(b.data().kerning.empty());
  EXPECT_LT(b.kerning(U'A', U'V'), 0);
  EXPECT_LT(b.kerning(U'T', U'o'), 0);
  EXPECT_EQ(b.kerning(U'o', U'o'), 0);

  // Each glyph's field is inside (> 0.5) somewhere and outside along its rim; every texel outside
  // the glyphs and the solid block is empty. The atlas wastes little beyond the gaps.
  const auto& px = b.pixels();
  // Texels are stored row by row, one byte each. The cast comes before the multiplication, so the
  // index is computed as size_t.
  auto at = [&](int x, int y) { return px[static_cast<std::size_t>(y) * b.width() + x]; };
  std::vector<bool> covered(px.size(), false);
  auto cover = [&](int x0, int y0, int w, int h) {
    for (int y = y0; y < y0 + h; ++y) {
      for (int x = x0; x < x0 + w; ++x) covered[static_cast<std::size_t>(y) * b.width() + x] = true;
    }
  };
  // Adds up the area each block needs together with a one-texel gap on two sides; a 10 by 12 glyph
  // counts as 11 × 13 = 143.
  long long spent = (engine::kSolidBlockPx + 1) * (engine::kSolidBlockPx + 1);
  cover(b.data().solidX, b.data().solidY, engine::kSolidBlockPx, engine::kSolidBlockPx);
  for (const engine::BakedGlyph& g : b.data().glyphs) {
    // A glyph of no width has no texels, so the demand for at least one inside texel cannot apply
    // to it.
    if (g.width == 0) continue;
    int inside = 0;
    for (int y = g.y; y < g.y + g.height; ++y) {
      // The byte range 0 to 255 stands for 0 to 1, so 128 is the edge of the shape: above it is
      // inside, below it outside.
      for (int x = g.x; x < g.x + g.width; ++x) inside += at(x, y) > 128 ? 1 : 0;
    }
    EXPECT_GT(inside, 0) << "U+" << std::hex << static_cast<unsigned>(g.codePoint);
    for (int x = g.x; x < g.x + g.width; ++x) {
      EXPECT_LT(at(x, g.y), 128);
      // The box is half-open: a glyph at y = 5 with height 4 covers rows 5 to 8, hence the - 1.
      EXPECT_LT(at(x, g.y + g.height - 1), 128);
    }
    cover(g.x, g.y, g.width, g.height);
    spent += static_cast<long long>(g.width + 1) * (g.height + 1);
  }
  std::size_t stray = 0;
  // The conditional applies to the whole conjunction, so a texel counts when it is both uncovered
  // and not zero.
  for (std::size_t i = 0; i < px.size(); ++i) stray += !covered[i] && px[i] != 0 ? 1 : 0;
  EXPECT_EQ(stray, 0u) << "texels written outside every glyph";
  // Allows the atlas 5 percent more area than the blocks and their gaps take up.
  EXPECT_LE(static_cast<double>(b.width()) * b.height(), 1.05 * static_cast<double>(spent)) << "packed loosely";
}

TEST_F(FontBakingTest, AnotherGlyphSetBakesAnotherAtlas) {
  // The given list replaces the default extras instead of adding to them, which is why 0x2022 is
  // gone.
  const engine::FontAtlas fewer = bakeFontAtlas(ttf(), FontAtlasDef{.extraCodePoints = {0x2605}});
  EXPECT_TRUE(fewer.has(0x2605));
  EXPECT_FALSE(fewer.has(0x2022));
  // One extra character in place of eight leaves seven glyphs fewer.
  EXPECT_EQ(fewer.data().glyphs.size() + 7, baked().data().glyphs.size());
  EXPECT_FALSE(engine::encodeFontAtlasTable(fewer.data()) == readFile(committed_ + ".glyphs"))
      << "the committed table would not show the change";
}

// Tries no bytes at all, 64 zero bytes and 16 bytes of plain text; each must end in an exception
// and not in an empty atlas.
TEST_F(FontBakingTest, WhatIsNoFontIsRefused) {
  EXPECT_THROW(bakeFontAtlas({}), std::runtime_error);
  EXPECT_THROW(bakeFontAtlas(Bytes(64, 0)), std::runtime_error);
  const Bytes text{'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't', '.', '.', '.', '.', '.', '.'};
  EXPECT_THROW(bakeFontAtlas(text), std::runtime_error);
}

}  // namespace
}  // namespace tools
