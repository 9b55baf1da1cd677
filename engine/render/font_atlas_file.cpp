/*
 * Converts everything in a `FontAtlasData` but its pixels to and from the bytes of the table file.
 * `Writer` appends fields and `Reader` consumes them strictly in sequence, so the order of the
 * calls is the layout, and the encoder and decoder must change together. Decoding checks only the
 * structure: the magic, the exact length and the kerning indices. Whether metrics are finite,
 * glyphs ascend and rects fit is left to the `FontAtlas` constructor.
 */
#include "engine/render/font_atlas_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

namespace {

constexpr std::array<std::uint8_t, 4> kMagic{'S', 'D', 'F', '1'};
// The magic, four f32, four u16 and two u32: 4 + 16 + 8 + 8. This and the two sizes below must
// follow any change to the fields, or the decoder's length test refuses good tables.
constexpr std::size_t kHeaderBytes = 36;
constexpr std::size_t kGlyphBytes = 20;
constexpr std::size_t kKerningBytes = 8;

// The browser build's C++ library lacks std::bit_cast; memcpy is the portable equivalent.
std::uint32_t bitsOf(float v) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

float floatOf(std::uint32_t bits) {
  float v = 0;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

[[noreturn]] void refuse(const std::string& why) {
  throw std::runtime_error("font atlas table: " + why);
}

// The integer writers take types wider than their fields, so an out-of-range value such as 70000
// for a u16 is refused before narrowing could wrap it.
class Writer {
 public:
  void bytes(std::span<const std::uint8_t> b) { out_.insert(out_.end(), b.begin(), b.end()); }
  void u16(long long v) {
    if (v < 0 || v > std::numeric_limits<std::uint16_t>::max()) refuse(std::to_string(v) + " does not fit a u16");
    put(static_cast<std::uint32_t>(v), 2);
  }
  void i16(long long v) {
    if (v < std::numeric_limits<std::int16_t>::min() || v > std::numeric_limits<std::int16_t>::max()) {
      refuse(std::to_string(v) + " does not fit an i16");
    }
    // Going through the unsigned type keeps the sign bits out of the upper half: -2 becomes 0xFFFE
    // and is written as FE FF.
    put(static_cast<std::uint16_t>(static_cast<std::int16_t>(v)), 2);
  }
  void u32(unsigned long long v) {
    if (v > std::numeric_limits<std::uint32_t>::max()) refuse(std::to_string(v) + " does not fit a u32");
    put(static_cast<std::uint32_t>(v), 4);
  }
  void f32(float v) { put(bitsOf(v), 4); }
  // Moves the buffer out, so it must be the last call on the writer.
  std::vector<std::uint8_t> take() { return std::move(out_); }

 private:
  void put(std::uint32_t v, int count) {
    // Shifting puts the low byte first whatever the host's byte order: 0x0124 is written as 24 01.
    for (int i = 0; i < count; ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  std::vector<std::uint8_t> out_;
};

// `at_` never passes the end of the input, because every read calls `need` before it advances.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> in) : in_(in) {}
  std::span<const std::uint8_t> bytes(std::size_t count) {
    need(count);
    const auto b = in_.subspan(at_, count);
    at_ += count;
    return b;
  }
  int u16() { return static_cast<int>(get(2)); }
  // Narrowing to 16 bits and then reinterpreting as signed restores negatives: 0xFFFE reads as -2.
  int i16() { return static_cast<std::int16_t>(static_cast<std::uint16_t>(get(2))); }
  std::uint32_t u32() { return get(4); }
  float f32() { return floatOf(get(4)); }

 private:
  void need(std::size_t count) const {
    // The subtraction cannot wrap, since `at_` is at most the size, whereas `at_ + count` could
    // overflow.
    if (in_.size() - at_ < count) refuse("cut short at byte " + std::to_string(at_));
  }
  std::uint32_t get(int count) {
    need(static_cast<std::size_t>(count));
    std::uint32_t v = 0;
    for (int i = 0; i < count; ++i) v |= static_cast<std::uint32_t>(in_[at_++]) << (8 * i);
    return v;
  }
  std::span<const std::uint8_t> in_;
  std::size_t at_ = 0;
};

}  // namespace

std::vector<std::uint8_t> encodeFontAtlasTable(const FontAtlasData& data) {
  Writer w;
  w.bytes(kMagic);
  for (const float v : {data.bakeEmPx, data.ascent, data.descent, data.lineGap}) w.f32(v);
  w.u16(data.width);
  w.u16(data.height);
  w.u16(data.solidX);
  w.u16(data.solidY);
  w.u32(data.glyphs.size());
  w.u32(data.kerning.size());
  for (const BakedGlyph& g : data.glyphs) {
    w.u32(g.codePoint);
    w.f32(g.advance);
    w.i16(g.offsetX);
    w.i16(g.offsetY);
    w.u16(g.x);
    w.u16(g.y);
    w.u16(g.width);
    w.u16(g.height);
  }
  // A linear search for each half of each pair, so the cost grows with glyphs times pairs. `u16`
  // refuses an index above 65535.
  auto indexOf = [&](char32_t c) {
    for (std::size_t i = 0; i < data.glyphs.size(); ++i) {
      if (data.glyphs[i].codePoint == c) return static_cast<long long>(i);
    }
    // `refuse` does not return, so the lambda needs no value on this path.
    refuse("a kerning pair names a glyph the atlas lacks");
  };
  for (const KerningPair& k : data.kerning) {
    w.u16(indexOf(k.left));
    w.u16(indexOf(k.right));
    w.f32(k.advance);
  }
  return w.take();
}

FontAtlasData decodeFontAtlasTable(std::span<const std::uint8_t> table) {
  Reader r(table);
  const auto magic = r.bytes(kMagic.size());
  if (!std::equal(magic.begin(), magic.end(), kMagic.begin())) refuse("not a font atlas table of format 1");
  FontAtlasData data;
  data.bakeEmPx = r.f32();
  data.ascent = r.f32();
  data.descent = r.f32();
  data.lineGap = r.f32();
  data.width = r.u16();
  data.height = r.u16();
  data.solidX = r.u16();
  data.solidY = r.u16();
  const std::uint64_t glyphCount = r.u32();
  const std::uint64_t kerningCount = r.u32();
  // Worked out in 64 bits, so even the largest u32 counts cannot wrap. 95 glyphs and 10 pairs give
  // 36 + 1900 + 80 = 2016 bytes.
  const std::uint64_t expected = kHeaderBytes + kGlyphBytes * glyphCount + kKerningBytes * kerningCount;
  // Tested before the vectors are resized, so a wrong count cannot ask for far more memory than
  // the table itself accounts for.
  if (table.size() != expected) {
    refuse(std::to_string(glyphCount) + " glyphs and " + std::to_string(kerningCount) + " kerning pairs need " +
           std::to_string(expected) + " bytes, the table has " + std::to_string(table.size()));
  }
  data.glyphs.resize(static_cast<std::size_t>(glyphCount));
  for (BakedGlyph& g : data.glyphs) {
    g.codePoint = r.u32();
    g.advance = r.f32();
    g.offsetX = r.i16();
    g.offsetY = r.i16();
    g.x = r.u16();
    g.y = r.u16();
    g.width = r.u16();
    g.height = r.u16();
  }
  data.kerning.resize(static_cast<std::size_t>(kerningCount));
  for (KerningPair& k : data.kerning) {
    const auto left = static_cast<std::size_t>(r.u16());
    const auto right = static_cast<std::size_t>(r.u16());
    // The indices are checked against glyphs already read, then replaced by their code points, so
    // the glyph records must be decoded before this loop.
    if (left >= data.glyphs.size() || right >= data.glyphs.size()) refuse("a kerning pair names a glyph past the last");
    k = {.left = data.glyphs[left].codePoint, .right = data.glyphs[right].codePoint, .advance = r.f32()};
  }
  // `pixels` is still empty, and the `FontAtlas` constructor refuses the data until the caller has
  // filled it.
  return data;
}

}  // namespace engine
