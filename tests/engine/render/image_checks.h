#pragma once
// Tolerant checks over a rendered picture: regions, colour counts and colour presence, never
// exact pixels.

#include <cstdint>
#include <string>

#include "engine/render/pixel_image.h"
#include "engine/ui/colour.h"
#include "engine/ui/rect_px.h"

namespace engine::testing {

struct Rgb {
  int r = 0, g = 0, b = 0;
};

Rgb pixelAt(const PixelImage& image, int x, int yUp);
/// `colour` as 8-bit channels.
Rgb toRgb(Colour colour);
/// Pixels in `region` (pixels, y up; clipped to the image) within `tolerance` of `colour` on
/// every channel.
int countNear(const PixelImage& image, const RectPx& region, Rgb colour, int tolerance);
/// Pixels in `region` whose hue is close to `colour`'s (any shade of it, lit or in shadow),
/// with some saturation.
int countHue(const PixelImage& image, const RectPx& region, Rgb colour, float hueDegrees = 12);
/// Distinct colours in `region`, channels quantised to `step`.
int distinctColours(const PixelImage& image, const RectPx& region, int step = 16);
/// The whole picture as a region.
RectPx whole(const PixelImage& image);
/// Writes the picture under the test's output folder (for a person to look at).
void keep(const PixelImage& image, const std::string& name);

}  // namespace engine::testing
