/*
 * Turns UTF-8 text into positioned glyph quads for a rect whose y axis points up. layoutText()
 * decodes the text, then wraps and measures it at falling sizes until it fits or the attempts run
 * out, and finally walks a pen along each baseline. Atlas metrics are in pixels at the bake size,
 * so each measure is scaled by the font size over bakeEmPx().
 */
#include "engine/render/text_layout.h"

#include <algorithm>

namespace engine {

namespace {

struct Line {
  std::u32string text;
  float widthPx = 0;
};

std::vector<std::u32string> splitWords(std::u32string_view paragraph) {
  std::vector<std::u32string> words;
  std::u32string word;
  for (const char32_t c : paragraph) {
    // Runs of spaces, and those at either end, yield no empty words, so wrapped text has single
    // spaces between words.
    if (c == U' ') {
      if (!word.empty()) words.push_back(std::exchange(word, {}));
    } else {
      word.push_back(c);
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

/// Greedy wrapping of every paragraph at `fontSizePx`; sets `widestWordPx`.
std::vector<Line> wrap(const FontAtlas& font, const std::u32string& text, float fontSizePx, float maxWidthPx,
                       float& widestWordPx) {
  std::vector<Line> lines;
  widestWordPx = 0;
  std::size_t start = 0;
  const float space = lineWidthPx(font, U" ", fontSizePx);
  // The test is <= so that text ending in a newline still gets its last, empty line: "a\n" gives
  // two lines, the second from start 2, equal to the size.
  while (start <= text.size()) {
    std::size_t end = text.find(U'\n', start);
    if (end == std::u32string::npos) end = text.size();
    Line line;
    for (const std::u32string& word : splitWords(std::u32string_view(text).substr(start, end - start))) {
      const float w = lineWidthPx(font, word, fontSizePx);
      widestWordPx = std::max(widestWordPx, w);
      // The break comes before the word that would overflow. A word wider than the limit still
      // gets a line to itself, and widestWordPx lets layoutText() shrink the text for it.
      if (!line.text.empty() && line.widthPx + space + w > maxWidthPx) lines.push_back(std::exchange(line, {}));
      if (!line.text.empty()) {
        line.text.push_back(U' ');
        line.widthPx += space;
      }
      line.text += word;
      line.widthPx += w;
    }
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

}  // namespace

std::u32string decodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t c = 0;
    if (byte < 0x80) {
      c = byte;
    } else if ((byte & 0xe0) == 0xc0) {
      c = byte & 0x1fu;
      extra = 1;
    } else if ((byte & 0xf0) == 0xe0) {
      c = byte & 0x0fu;
      extra = 2;
    } else if ((byte & 0xf8) == 0xf0) {
      c = byte & 0x07u;
      extra = 3;
    } else {
      out.push_back(0xfffd);
      ++i;
      continue;
    }
    // The whole sequence must lie within the text before its continuation bytes are read.
    bool ok = i + static_cast<std::size_t>(extra) < text.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xc0) != 0x80) ok = false;
      // Each continuation byte adds six bits: C3 A9 starts as 3, and (3 << 6) | 0x29 gives 0xE9.
      c = (c << 6) | (next & 0x3fu);
    }
    if (!ok) {
      // Only the lead byte is replaced and skipped, so decoding resumes at the very next byte and
      // a valid character there is kept.
      out.push_back(0xfffd);
      ++i;
      continue;
    }
    out.push_back(c);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

float lineWidthPx(const FontAtlas& font, std::u32string_view text, float fontSizePx) {
  const float k = fontSizePx / font.bakeEmPx();
  float width = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    width += font.glyph(text[i]).advance;
    // Kerning applies between neighbours, so the last character adds none.
    if (i + 1 < text.size()) width += font.kerning(text[i], text[i + 1]);
  }
  return width * k;
}

TextLayout layoutText(const FontAtlas& font, std::string_view utf8, const RectPx& rectPx, float fontSizePx,
                      TextAlignment alignment) {
  TextLayout out;
  // The result then has no glyphs, no lines and a font size of 0.
  if (fontSizePx <= 0 || utf8.empty()) return out;
  const std::u32string text = decodeUtf8(utf8);
  const float lineFactor = (font.ascent() - font.descent() + font.lineGap()) / font.bakeEmPx();

  float size = fontSizePx;
  std::vector<Line> lines;
  // A smaller size can change where lines break, so each attempt wraps again from the start.
  for (int attempt = 0; attempt < 8; ++attempt) {
    float widest = 0;
    lines = wrap(font, text, size, rectPx.width, widest);
    const float height = static_cast<float>(lines.size()) * size * lineFactor;
    float shrink = 1;
    // Word width scales with the size, so this ratio is applied in full.
    if (widest > rectPx.width && widest > 0) shrink = std::min(shrink, rectPx.width / widest);
    // Height shrinks by at most a tenth per attempt, because smaller text may also wrap into fewer
    // lines: 200 px of lines in a 100 px rect gives 0.9, not 0.5. A single line is not shrunk for
    // its height.
    if (lines.size() > 1 && height > rectPx.height && height > 0) shrink = std::min(shrink, std::max(0.9f, rectPx.height / height));
    if (shrink >= 0.999f) break;
    size *= shrink;
  }
  out.fontSizePx = size;
  out.lineCount = static_cast<int>(lines.size());

  const float k = size / font.bakeEmPx();
  const float lineHeight = size * lineFactor;
  const float ascent = font.ascent() * k;
  const float descent = font.descent() * k;
  const float blockHeight = static_cast<float>(lines.size() - 1) * lineHeight + (ascent - descent);
  // Puts the block's middle on the rect's, then drops from its top to the first baseline. With y
  // 0, height 100, a block of 40 and an ascent of 30, the top is at 70 and the baseline at 40.
  float baseline = rectPx.y + 0.5f * (rectPx.height + blockHeight) - ascent;

  bool any = false;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (const Line& line : lines) {
    float pen = rectPx.x;
    if (alignment == TextAlignment::Centre) pen += 0.5f * (rectPx.width - line.widthPx);
    if (alignment == TextAlignment::Right) pen += rectPx.width - line.widthPx;
    for (std::size_t i = 0; i < line.text.size(); ++i) {
      const Glyph& g = font.glyph(line.text[i]);
      // Glyphs without width, such as a space, move the pen but add no quad and do not widen the
      // ink bounds.
      if (g.size.x > 0) {
        const RectPx quad{pen + g.offset.x * k, baseline + g.offset.y * k, g.size.x * k, g.size.y * k};
        out.glyphs.push_back({.quadPx = quad, .uvMin = g.uvMin, .uvMax = g.uvMax});
        if (!any) {
          // The first quad seeds the bounds; starting from zeros would stretch them to the
          // screen's origin.
          x0 = quad.x, y0 = quad.y, x1 = quad.x + quad.width, y1 = quad.y + quad.height;
          any = true;
        }
        x0 = std::min(x0, quad.x), y0 = std::min(y0, quad.y);
        x1 = std::max(x1, quad.x + quad.width), y1 = std::max(y1, quad.y + quad.height);
      }
      pen += g.advance * k;
      if (i + 1 < line.text.size()) pen += font.kerning(line.text[i], line.text[i + 1]) * k;
    }
    baseline -= lineHeight;
  }
  if (any) out.inkPx = {x0, y0, x1 - x0, y1 - y0};
  return out;
}

}  // namespace engine
