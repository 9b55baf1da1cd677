/*
 * Reads rendered images back for tests: it counts the pixels of a region near a colour or a hue,
 * counts distinct colours, and saves an image as a PNG. The region checks share one visitor, which
 * clips the region to the image and reads through pixelAt, so y runs upwards from the bottom row
 * throughout.
 */
#include "image_checks.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

namespace engine::testing {

namespace {

// The upper edges are exclusive.
struct Bounds {
  int x0, y0, x1, y1;
};

// Fractions are cut off: x 10.6 with width 5 covers columns 10 to 14. A region wholly outside ends
// up with an end at or below its start, so nothing is visited.
Bounds clip(const PixelImage& image, const RectPx& r) {
  return {std::max(0, static_cast<int>(r.x)), std::max(0, static_cast<int>(r.y)),
          std::min(image.width, static_cast<int>(r.x + r.width)), std::min(image.height, static_cast<int>(r.y + r.height))};
}

template <class Visit>
void forEach(const PixelImage& image, const RectPx& region, Visit visit) {
  const Bounds b = clip(image, region);
  for (int y = b.y0; y < b.y1; ++y) {
    for (int x = b.x0; x < b.x1; ++x) visit(pixelAt(image, x, y));
  }
}

/// Hue in degrees and saturation 0..1.
std::pair<float, float> hueOf(Rgb c) {
  const float r = static_cast<float>(c.r) / 255.0f, g = static_cast<float>(c.g) / 255.0f, b = static_cast<float>(c.b) / 255.0f;
  const float high = std::max({r, g, b}), low = std::min({r, g, b});
  const float delta = high - low;
  // A grey has no hue, and delta is a divisor below.
  if (delta < 1e-6f) return {0.0f, 0.0f};
  float hue = 0;
  if (high == r) {
    hue = 60.0f * std::fmod((g - b) / delta, 6.0f);
  } else if (high == g) {
    hue = 60.0f * ((b - r) / delta + 2.0f);
  } else {
    hue = 60.0f * ((r - g) / delta + 4.0f);
  }
  // fmod keeps the sign, so a red leaning to blue comes out negative: (255, 0, 128) gives about
  // -30, which becomes 330.
  if (hue < 0) hue += 360.0f;
  return {hue, high > 0 ? delta / high : 0.0f};
}

}  // namespace

// Rows are stored top first: with a height of 100, yUp 0 reads row 99. There is no range check, so
// callers must stay inside the image.
Rgb pixelAt(const PixelImage& image, int x, int yUp) {
  const std::size_t row = static_cast<std::size_t>(image.height - 1 - yUp);
  const std::size_t i = (row * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4;
  return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
}

Rgb toRgb(Colour colour) {
  auto c = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {c(colour.r), c(colour.g), c(colour.b)};
}

int countNear(const PixelImage& image, const RectPx& region, Rgb colour, int tolerance) {
  int count = 0;
  forEach(image, region, [&](Rgb p) {
    if (std::abs(p.r - colour.r) <= tolerance && std::abs(p.g - colour.g) <= tolerance && std::abs(p.b - colour.b) <= tolerance) {
      ++count;
    }
  });
  return count;
}

int countHue(const PixelImage& image, const RectPx& region, Rgb colour, float hueDegrees) {
  const auto [targetHue, targetSaturation] = hueOf(colour);
  int count = 0;
  forEach(image, region, [&](Rgb p) {
    const auto [hue, saturation] = hueOf(p);
    const float d = std::fabs(hue - targetHue);
    // Hue is a circle: 350 and 10 differ by 340 one way and 20 the other. The saturation floor
    // keeps out greys, whose hue of 0 would otherwise count as red.
    if (saturation > std::max(0.2f, 0.5f * targetSaturation) && std::min(d, 360.0f - d) <= hueDegrees) ++count;
  });
  return count;
}

// Channels are divided by step, which must not be 0, so that small differences merge: with 32,
// values 0 to 31 are the same.
int distinctColours(const PixelImage& image, const RectPx& region, int step) {
  std::set<int> colours;
  forEach(image, region, [&](Rgb p) { colours.insert(((p.r / step) * 256 + p.g / step) * 256 + p.b / step); });
  return static_cast<int>(colours.size());
}

RectPx whole(const PixelImage& image) {
  return {0, 0, static_cast<float>(image.width), static_cast<float>(image.height)};
}

void keep(const PixelImage& image, const std::string& name) {
  const std::filesystem::path folder = std::filesystem::current_path() / "render_images";
  std::filesystem::create_directories(folder);
  writePng(folder / (name + ".png"), image);
}

}  // namespace engine::testing
