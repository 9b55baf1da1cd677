/*
 * Checks the UI font's atlas, the layout of text into a rectangle and the decoding of UTF-8. The
 * atlas and layout tests share one font, and the layout tests judge the result by its line count,
 * font size and ink box instead of exact glyph positions. Their tolerances in pixels leave room
 * for the blank margins around glyphs. The decoding tests need no font.
 */
#include <gtest/gtest.h>

#include "content/fonts/ui_font.h"
#include "engine/render/font_atlas.h"
#include "engine/render/text_layout.h"

namespace engine {
namespace {

class TextTest : public ::testing::Test {
 protected:
  static const FontAtlas& font() {
    // Built at the first call and then shared by every test in the run, which works because it is
    // const.
    static const FontAtlas atlas = content::uiFont();
    return atlas;
  }
};

TEST_F(TextTest, TheAtlasHoldsAsciiAndLatinGlyphsAndASolidBlock) {
  const FontAtlas& f = font();
  EXPECT_GT(f.ascent(), 0);
  EXPECT_LT(f.descent(), 0);
  EXPECT_LT(f.kerning(U'A', U'V'), 0) << "a kerned pair draws its glyphs closer";
  EXPECT_EQ(f.kerning(U'A', U'\u4e00'), 0) << "no kerning with a glyph the atlas lacks";
  for (const char32_t c : {U'A', U'g', U'0', U'?', U'ñ', U'é', U'ç'}) {
    ASSERT_TRUE(f.has(c));
    const Glyph& g = f.glyph(c);
    EXPECT_GT(g.advance, 0);
    EXPECT_GT(g.size.x, 0);
    EXPECT_GT(g.uvMax.x, g.uvMin.x);
    EXPECT_LT(g.uvMax.y, g.uvMin.y) << "the atlas's rows run from the top";
  }
  EXPECT_EQ(f.glyph(U' ').size.x, 0);
  EXPECT_FALSE(f.has(U'\u4e00'));
  // A character the atlas lacks borrows the question mark's glyph.
  EXPECT_EQ(f.glyph(U'\u4e00').advance, f.glyph(U'?').advance);
  // Turns the solid block's texture coordinates into an index into rows of pixels: in an atlas 512
  // wide, row 3 and column 5 give 3 * 512 + 5 = 1541.
  const auto solid = f.pixels()[static_cast<std::size_t>(f.solidUv().y * static_cast<float>(f.height())) * f.width() +
                                static_cast<std::size_t>(f.solidUv().x * static_cast<float>(f.width()))];
  EXPECT_EQ(solid, 255);
}

TEST_F(TextTest, AlignmentPlacesTheLineInItsRect) {
  const RectPx rect{100, 100, 800, 200};
  const struct {
    TextAlignment alignment;
    bool flushLeft, flushRight;  ///< neither: centred
  } cases[] = {{TextAlignment::Left, true, false}, {TextAlignment::Right, false, true}, {TextAlignment::Centre, false, false}};
  for (const auto& c : cases) {
    const TextLayout layout = layoutText(font(), "Level 12", rect, 80, c.alignment);
    ASSERT_EQ(layout.lineCount, 1);
    EXPECT_FLOAT_EQ(layout.fontSizePx, 80);
    // Both gaps are measured inwards from the rect's edges, so a negative one means ink hanging
    // over the edge; hence the fabs below.
    const float left = layout.inkPx.x - rect.x;
    const float right = rect.x + rect.width - (layout.inkPx.x + layout.inkPx.width);
    if (c.flushLeft) {
      EXPECT_LT(std::fabs(left), 12.0f);
    } else if (c.flushRight) {
      EXPECT_LT(std::fabs(right), 12.0f);
    } else {
      EXPECT_NEAR(left, right, 6.0f);
    }
    // Vertically centred on the rect either way.
    EXPECT_NEAR(layout.inkPx.y + 0.5f * layout.inkPx.height, rect.y + 0.5f * rect.height, 20.0f);
  }
}

TEST_F(TextTest, LongTextWrapsAtSpacesAndAWideWordShrinks) {
  const RectPx narrow{0, 0, 500, 400};
  const TextLayout wrapped = layoutText(font(), "Watch a video for a second life?", narrow, 60, TextAlignment::Centre);
  EXPECT_GE(wrapped.lineCount, 2);
  EXPECT_FLOAT_EQ(wrapped.fontSizePx, 60);
  EXPECT_GE(wrapped.inkPx.x, narrow.x - 8);
  EXPECT_LE(wrapped.inkPx.x + wrapped.inkPx.width, narrow.x + narrow.width + 8);

  // One word with no space to break at, so it can fit only by shrinking.
  const TextLayout shrunk = layoutText(font(), "Supercalifragilistic", {0, 0, 300, 200}, 90, TextAlignment::Left);
  EXPECT_EQ(shrunk.lineCount, 1);
  EXPECT_LT(shrunk.fontSizePx, 90);
  // The rect is 300 wide; the extra pixel allows for rounding.
  EXPECT_LE(lineWidthPx(font(), decodeUtf8("Supercalifragilistic"), shrunk.fontSizePx), 301.0f);

  const TextLayout lines = layoutText(font(), "one\ntwo\nthree", {0, 0, 600, 600}, 40, TextAlignment::Left);
  EXPECT_EQ(lines.lineCount, 3);
  EXPECT_TRUE(layoutText(font(), "", narrow, 40, TextAlignment::Left).glyphs.empty());
}

TEST(Utf8Test, DecodesAndReplacesMalformedBytes) {
  // The literal is split because "b" is a hex digit and would otherwise join the \xb1 escape. The
  // two bytes give 3 * 64 + 49 = 241, which is U+00F1.
  EXPECT_EQ(decodeUtf8("a\xc3\xb1" "b"), U"a\u00f1b");
  EXPECT_EQ(decodeUtf8("\xe2\x80\xa6"), U"\u2026");
  EXPECT_EQ(decodeUtf8("\xf0\x9f\x98\x80"), U"\U0001F600");
  EXPECT_EQ(decodeUtf8("x\xff"), U"x\ufffd");
  EXPECT_EQ(decodeUtf8("\xc3"), U"\ufffd") << "cut short";
  // The bracket cannot continue the sequence, so only the lead byte is replaced and the bracket is
  // kept.
  EXPECT_EQ(decodeUtf8("\xc3(" ), U"\ufffd(");
}

}  // namespace
}  // namespace engine
