#include "engine/render/font_atlas.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace engine {

struct FontAtlas::Font {
  stbtt_fontinfo info{};
  float scale = 1;  ///< font units to bake pixels
};

namespace {

struct Bitmap {
  char32_t codePoint = 0;
  int index = 0;
  float advance = 0;
  int width = 0, height = 0, xoff = 0, yoff = 0;
  unsigned char* pixels = nullptr;
};

}  // namespace

FontAtlas::FontAtlas(std::span<const unsigned char> ttf, const FontAtlasDef& def)
    : font_(std::make_unique<Font>()), bakeEmPx_(def.bakeEmPx) {
  if (ttf.empty() || stbtt_InitFont(&font_->info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0)) == 0) {
    throw std::runtime_error("the font cannot be read");
  }
  font_->scale = stbtt_ScaleForMappingEmToPixels(&font_->info, def.bakeEmPx);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&font_->info, &ascent, &descent, &gap);
  ascent_ = static_cast<float>(ascent) * font_->scale;
  descent_ = static_cast<float>(descent) * font_->scale;
  lineGap_ = static_cast<float>(gap) * font_->scale;

  std::vector<char32_t> codePoints;
  for (char32_t c = 32; c < 127; ++c) codePoints.push_back(c);
  for (char32_t c = 0xa1; c < 0x100; ++c) codePoints.push_back(c);
  codePoints.insert(codePoints.end(), def.extraCodePoints.begin(), def.extraCodePoints.end());

  // Distance fields are slow to compute: the glyphs are shared out over a few threads.
  const auto onEdge = static_cast<unsigned char>(128);
  const float distanceScale = 128.0f / static_cast<float>(std::max(1, def.paddingPx));
  std::vector<Bitmap> bitmaps(codePoints.size());
  const stbtt_fontinfo* info = &font_->info;
  const float scale = font_->scale;
  auto bake = [&](std::size_t first, std::size_t step) {
    for (std::size_t i = first; i < codePoints.size(); i += step) {
      Bitmap& b = bitmaps[i];
      b.codePoint = codePoints[i];
      b.index = stbtt_FindGlyphIndex(info, static_cast<int>(b.codePoint));
      if (b.index == 0 && b.codePoint != U' ') continue;
      b.pixels = stbtt_GetGlyphSDF(info, scale, b.index, def.paddingPx, onEdge, distanceScale, &b.width, &b.height,
                                   &b.xoff, &b.yoff);
      int advance = 0, bearing = 0;
      stbtt_GetGlyphHMetrics(info, b.index, &advance, &bearing);
      b.advance = static_cast<float>(advance) * scale;
    }
  };
  const std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
  {
    std::vector<std::jthread> workers;
    for (std::size_t t = 1; t < threads; ++t) workers.emplace_back(bake, t, threads);
    bake(0, threads);
  }
  std::erase_if(bitmaps, [](const Bitmap& b) { return b.index == 0 && b.codePoint != U' '; });
  for (const Bitmap& b : bitmaps) glyphs_[b.codePoint].advance = b.advance;

  // Shelf packing, tallest first; a solid 4x4 block goes first.
  std::vector<std::size_t> order(bitmaps.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return bitmaps[a].height > bitmaps[b].height; });
  width_ = def.atlasWidthPx;
  struct Place {
    int x = 0, y = 0;
  };
  std::vector<Place> places(bitmaps.size());
  int x = 6, y = 0, shelf = 4;
  for (const std::size_t i : order) {
    const Bitmap& b = bitmaps[i];
    if (!b.pixels) continue;
    if (x + b.width + 1 > width_) {
      x = 0;
      y += shelf + 1;
      shelf = 0;
    }
    places[i] = {x, y};
    x += b.width + 1;
    shelf = std::max(shelf, b.height);
  }
  int needed = y + shelf + 1;
  height_ = 64;
  while (height_ < needed) height_ *= 2;
  pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
  for (int row = 0; row < 4; ++row) std::memset(&pixels_[static_cast<std::size_t>(row * width_)], 255, 4);
  solidUv_ = {2.0f / static_cast<float>(width_), 2.0f / static_cast<float>(height_)};

  const auto w = static_cast<float>(width_);
  const auto h = static_cast<float>(height_);
  for (std::size_t i = 0; i < bitmaps.size(); ++i) {
    Bitmap& b = bitmaps[i];
    Glyph& g = glyphs_[b.codePoint];
    if (!b.pixels) continue;
    const Place p = places[i];
    for (int row = 0; row < b.height; ++row) {
      std::memcpy(&pixels_[static_cast<std::size_t>((p.y + row) * width_ + p.x)], b.pixels + row * b.width,
                  static_cast<std::size_t>(b.width));
    }
    g.size = {static_cast<float>(b.width), static_cast<float>(b.height)};
    // stb gives the bitmap's top-left relative to the pen with y down.
    g.offset = {static_cast<float>(b.xoff), -static_cast<float>(b.yoff + b.height)};
    g.uvMin = {static_cast<float>(p.x) / w, static_cast<float>(p.y + b.height) / h};
    g.uvMax = {static_cast<float>(p.x + b.width) / w, static_cast<float>(p.y) / h};
    stbtt_FreeSDF(b.pixels, nullptr);
  }
  if (const auto it = glyphs_.find(U'?'); it != glyphs_.end()) missing_ = it->second;
}

FontAtlas::~FontAtlas() = default;

const Glyph& FontAtlas::glyph(char32_t codePoint) const {
  const auto it = glyphs_.find(codePoint);
  return it == glyphs_.end() ? missing_ : it->second;
}

float FontAtlas::kerning(char32_t left, char32_t right) const {
  return static_cast<float>(stbtt_GetCodepointKernAdvance(&font_->info, static_cast<int>(left), static_cast<int>(right))) *
         font_->scale;
}

}  // namespace engine
