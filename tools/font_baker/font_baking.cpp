/*
 * Turns TrueType bytes into a finished atlas with stb_truetype. bakeFontAtlas opens the font and
 * scales its metrics, bakeBitmaps computes the distance fields over several threads, kerningOf
 * looks up the pairs among them, and packShelves decides where the bitmaps go before they are
 * copied into one image. The order of the bitmaps ties the steps together: sizes go to the packer
 * in that order and places are read back in it.
 */
#include "tools/font_baker/font_baking.h"

#include <stb_truetype.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <thread>
#include <utility>

#include "tools/font_baker/shelf_packing.h"

namespace tools {

namespace {

constexpr int kGapPx = 1;

// stb allocates the bitmaps, so they have to go back through its own call and not through delete.
struct FreeSdf {
  void operator()(unsigned char* pixels) const { stbtt_FreeSDF(pixels, nullptr); }
};

// One baked character. `pixels` stays null when there is nothing to draw, and such a character
// takes no room in the atlas.
struct Bitmap {
  char32_t codePoint = 0;
  int index = 0;
  float advance = 0;
  int width = 0, height = 0, xoff = 0, yoff = 0;
  std::unique_ptr<unsigned char, FreeSdf> pixels;
};

std::vector<char32_t> codePointsOf(const FontAtlasDef& def) {
  std::vector<char32_t> codePoints;
  for (char32_t c = 32; c < 127; ++c) codePoints.push_back(c);
  for (char32_t c = 0xa1; c < 0x100; ++c) codePoints.push_back(c);
  codePoints.insert(codePoints.end(), def.extraCodePoints.begin(), def.extraCodePoints.end());
  // Sorted first, because std::unique drops only equal neighbours. Without this step an extra code
  // point that is already in Latin-1 would be baked twice.
  std::sort(codePoints.begin(), codePoints.end());
  codePoints.erase(std::unique(codePoints.begin(), codePoints.end()), codePoints.end());
  return codePoints;
}

/// Distance fields of the code points the font has (and the space), ascending; slow to compute,
/// so the glyphs are shared out over a few threads.
std::vector<Bitmap> bakeBitmaps(const stbtt_fontinfo& info, float scale, const FontAtlasDef& def) {
  const std::vector<char32_t> codePoints = codePointsOf(def);
  const auto onEdge = static_cast<unsigned char>(128);
  // The value is 128 on the outline and falls by this much per texel outwards, reaching 0 at the
  // edge of the padding: a padding of 5 gives 25.6 a texel. The max keeps a padding of 0 from
  // dividing by zero.
  const float distanceScale = 128.0f / static_cast<float>(std::max(1, def.paddingPx));
  // Sized before the threads start and not resized while they run, so each thread writes to
  // elements no other one touches.
  std::vector<Bitmap> bitmaps(codePoints.size());
  // Bakes every step-th code point from `first` on: with 8 threads, share 3 takes 3, 11, 19 and so
  // on.
  auto bake = [&](std::size_t first, std::size_t step) {
    for (std::size_t i = first; i < codePoints.size(); i += step) {
      Bitmap& b = bitmaps[i];
      b.codePoint = codePoints[i];
      b.index = stbtt_FindGlyphIndex(&info, static_cast<int>(b.codePoint));
      if (b.index == 0 && b.codePoint != U' ') continue;
      b.pixels.reset(stbtt_GetGlyphSDF(&info, scale, b.index, def.paddingPx, onEdge, distanceScale, &b.width, &b.height,
                                       &b.xoff, &b.yoff));
      int advance = 0, bearing = 0;
      stbtt_GetGlyphHMetrics(&info, b.index, &advance, &bearing);
      b.advance = static_cast<float>(advance) * scale;
    }
  };
  // hardware_concurrency may return 0 when the count is unknown, which the clamp makes 1.
  const std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
  {
    std::vector<std::jthread> workers;
    // Starts at 1 because the calling thread bakes share 0 itself. Leaving the block joins the
    // workers, so the bitmaps are complete before any are erased.
    for (std::size_t t = 1; t < threads; ++t) workers.emplace_back(bake, t, threads);
    bake(0, threads);
  }
  std::erase_if(bitmaps, [](const Bitmap& b) { return b.index == 0 && b.codePoint != U' '; });
  return bitmaps;
}

// Tries each ordered pair, since "AV" and "VA" may differ. The default set has up to 198
// characters, which makes 39,204 lookups. The bitmaps ascend by code point, so the pairs come out
// sorted by left, then right.
std::vector<engine::KerningPair> kerningOf(const stbtt_fontinfo& info, float scale,
                                           const std::vector<Bitmap>& bitmaps) {
  std::vector<engine::KerningPair> pairs;
  for (const Bitmap& left : bitmaps) {
    for (const Bitmap& right : bitmaps) {
      const int units = stbtt_GetGlyphKernAdvance(&info, left.index, right.index);
      if (units != 0) pairs.push_back({left.codePoint, right.codePoint, static_cast<float>(units) * scale});
    }
  }
  return pairs;
}

}  // namespace

engine::FontAtlas bakeFontAtlas(std::span<const std::uint8_t> ttf, const FontAtlasDef& def) {
  stbtt_fontinfo info{};
  // A font file's header alone takes 12 bytes, so shorter input is turned away before stb reads
  // from it.
  const int offset = ttf.size() < 12 ? -1 : stbtt_GetFontOffsetForIndex(ttf.data(), 0);
  if (offset < 0 || stbtt_InitFont(&info, ttf.data(), offset) == 0) throw std::runtime_error("the font cannot be read");
  // Pixels per font unit: an em of 36 px in a font of 2048 units gives about 0.0176.
  const float scale = stbtt_ScaleForMappingEmToPixels(&info, def.bakeEmPx);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  engine::FontAtlasData data{.bakeEmPx = def.bakeEmPx,
                             .ascent = static_cast<float>(ascent) * scale,
                             .descent = static_cast<float>(descent) * scale,
                             .lineGap = static_cast<float>(gap) * scale};

  const std::vector<Bitmap> bitmaps = bakeBitmaps(info, scale, def);
  data.kerning = kerningOf(info, scale, bitmaps);

  // The solid block is the first rectangle to place, then every glyph that has pixels.
  std::vector<PackSize> sizes{{engine::kSolidBlockPx, engine::kSolidBlockPx}};
  for (const Bitmap& b : bitmaps) {
    if (b.pixels) sizes.push_back({b.width, b.height});
  }
  const PackedAtlas packed = packShelves(sizes, kGapPx, engine::kMaxFontAtlasSidePx);
  data.width = packed.width;
  data.height = packed.height;
  data.solidX = packed.places[0].x;
  data.solidY = packed.places[0].y;
  data.pixels.assign(static_cast<std::size_t>(data.width) * static_cast<std::size_t>(data.height), 0);
  auto row = [&](int x, int y) { return data.pixels.begin() + static_cast<std::ptrdiff_t>(y) * data.width + x; };
  for (int y = 0; y < engine::kSolidBlockPx; ++y) {
    std::fill_n(row(data.solidX, data.solidY + y), engine::kSolidBlockPx, 255);
  }

  // Place 0 belongs to the solid block. The counter moves only for bitmaps with pixels, the same
  // test that filled `sizes`; if the two loops differed, later glyphs would get each other's
  // places.
  std::size_t placed = 1;
  for (const Bitmap& b : bitmaps) {
    engine::BakedGlyph& g =
        data.glyphs.emplace_back(engine::BakedGlyph{.codePoint = b.codePoint, .advance = b.advance});
    if (!b.pixels) continue;
    const PackPlace p = packed.places[placed++];
    for (int y = 0; y < b.height; ++y) std::copy_n(b.pixels.get() + y * b.width, b.width, row(p.x, p.y + y));
    // stb gives the bitmap's top-left relative to the pen with y down.
    g.offsetX = b.xoff;
    // yoff + height is the bottom edge counted downwards, and the minus turns it upwards: yoff -20
    // and height 25 end 5 below the baseline, so offsetY is -5.
    g.offsetY = -(b.yoff + b.height);
    g.x = p.x;
    g.y = p.y;
    g.width = b.width;
    g.height = b.height;
  }
  return engine::FontAtlas(std::move(data));
}

}  // namespace tools
