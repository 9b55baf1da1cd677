/*
 * Draws the panels, controls and overlays as lists of shapes in each picture's own units, with y
 * running upwards, and gathers them in one library under the names they are looked up by. Later
 * shapes cover earlier ones, so the order of each list matters. gamePictures adds its own
 * pictures, lets addMenuPictures add more, then gives one of the results a second name. uiLooks
 * stands apart and supplies only colours.
 */
#include "content/pictures/game_pictures.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "content/menu/menu_pictures.h"

namespace content {

namespace {

using engine::Colour;
using engine::FilledEllipse;
using engine::FilledPolygon;
using engine::FilledRect;
using engine::Picture;
using engine::PictureFit;
using engine::StrokedLine;
using engine::Vec2;

// Pictures drawn for a tinted widget are white and greys: the widget's colour gives the hue.
constexpr Colour kWhite{1, 1, 1, 1};
constexpr Colour kLip{0.62f, 0.62f, 0.66f, 1};
constexpr Colour kRim{1, 1, 1, 0.35f};
constexpr Colour kShade{0, 0, 0, 0.22f};

/// A rounded panel with a darker lip under it and a light rim along its top.
Picture panel(Vec2 size, float corner) {
  // The white face starts 3% of the height up, which leaves the lip showing as a strip along the
  // bottom: 6 units on the button's 200. The rim is inset by `corner` at both ends, so the width
  // must exceed 2 * corner.
  return Picture{.size = size,
                 .shapes = {FilledRect{.rect = {0, 0, size.x, size.y}, .cornerRadius = corner, .colour = kLip},
                            FilledRect{.rect = {0, size.y * 0.03f, size.x, size.y * 0.97f}, .cornerRadius = corner, .colour = kWhite},
                            FilledRect{.rect = {corner, size.y - corner * 0.55f, size.x - 2 * corner, corner * 0.22f},
                                       .cornerRadius = corner * 0.11f,
                                       .colour = kRim}}};
}

Picture button() {
  Picture p = panel({260, 200}, 44);
  // The shadow goes to the front of the list because anywhere later it would cover the panel. It
  // spans y -6 to 190 and ends flush with the panel's right side (6 + 254 = 260), so it shows
  // mainly below.
  p.shapes.insert(p.shapes.begin(), FilledRect{.rect = {6, -6, 254, 196}, .cornerRadius = 44, .colour = kShade});
  return p;
}

Picture pill(Colour colour) {
  return Picture{.size = {600, 60}, .shapes = {FilledRect{.rect = {0, 0, 600, 60}, .cornerRadius = 30, .colour = colour}}};
}

Picture handle() {
  return Picture{.size = {100, 100},
                 .fit = PictureFit::Contain,
                 .shapes = {FilledEllipse{.centre = {52, 46}, .radii = {48, 48}, .colour = kShade},
                            FilledEllipse{.centre = {50, 50}, .radii = {48, 48}, .colour = kWhite},
                            FilledEllipse{.centre = {50, 50}, .radii = {26, 26}, .colour = {0.98f, 0.75f, 0.15f, 1}}}};
}

/// The start hint's arrow: a shaft and a head, pointing up.
Picture arrowUp() {
  return Picture{.size = {140, 180},
                 .fit = PictureFit::Contain,
                 .shapes = {FilledPolygon{.points = {{50, 0}, {90, 0}, {90, 100}, {135, 100}, {70, 180}, {5, 100}, {50, 100}},
                                          .colour = {1, 0.85f, 0.2f, 1}}}};
}

/// Blood at the screen's edges, clear in the middle, with drips from the top.
Picture blood() {
  Picture p{.size = {1080, 1920}};
  constexpr float edge = 110;
  p.shapes.push_back(FilledRect{.rect = {0, 0, edge, 1920}, .colour = kWhite});
  p.shapes.push_back(FilledRect{.rect = {1080 - edge, 0, edge, 1920}, .colour = kWhite});
  p.shapes.push_back(FilledRect{.rect = {edge, 0, 1080 - 2 * edge, edge}, .colour = kWhite});
  p.shapes.push_back(FilledRect{.rect = {edge, 1920 - edge, 1080 - 2 * edge, edge}, .colour = kWhite});
  const float drips[][2] = {{170, 260}, {300, 150}, {420, 330}, {560, 190}, {690, 280}, {830, 140}, {930, 240}};
  for (const auto& d : drips) {
    // Each entry is a drip's x and its length below the top bar. {170, 260} runs from the bar's
    // lower edge at 1810 down to 1550; the extra 10 of height reaches up into the bar so that no
    // gap shows.
    p.shapes.push_back(FilledRect{.rect = {d[0] - 18, 1920 - edge - d[1], 36, d[1] + 10}, .cornerRadius = 18, .colour = kWhite});
    p.shapes.push_back(FilledEllipse{.centre = {d[0], 1920 - edge - d[1]}, .radii = {28, 34}, .colour = kWhite});
  }
  return p;
}

/// No signal: a strip with a crossed-out wifi fan on the left.
Picture noSignal() {
  Picture p = panel({900, 240}, 40);
  const Vec2 c{130, 70};
  // Largest first, as each smaller wedge covers the middle of the one before: 90 white, 60 grey,
  // 30 white leaves alternating bands. Counting upwards would leave only the largest visible.
  for (int ring = 3; ring >= 1; --ring) {
    const float r = 30.0f * static_cast<float>(ring);
    p.shapes.push_back(FilledEllipse{.centre = c, .radii = {r, r}, .colour = ring % 2 ? Colour{1, 1, 1, 0.9f} : kLip,
                                     .startDegrees = 45, .endDegrees = 135});
  }
  p.shapes.push_back(StrokedLine{.points = {{60, 40}, {200, 170}}, .width = 14, .colour = {1, 0.35f, 0.3f, 1}});
  return p;
}

Picture videoBackdrop() {
  Picture p{.size = {1080, 1920}, .shapes = {FilledRect{.rect = {0, 0, 1080, 1920}, .colour = kWhite}}};
  p.shapes.push_back(FilledEllipse{.centre = {540, 1300}, .radii = {150, 150}, .colour = {0.3f, 0.3f, 0.36f, 1}});
  p.shapes.push_back(FilledPolygon{.points = {{490, 1220}, {490, 1380}, {620, 1300}}, .colour = {0.9f, 0.9f, 0.95f, 1}});
  return p;
}

}  // namespace

engine::PictureLibrary gamePictures() {
  engine::PictureLibrary library;
  library.add("button", button());
  library.add("sliderTrack", pill(kWhite));
  library.add("sliderFill", pill(kWhite));
  library.add("sliderHandle", handle());

  library.add("empezar", panel({800, 560}, 60));
  library.add("flechaArriba", arrowUp());
  library.add("superado", panel({900, 1160}, 70));
  library.add("publicidad", panel({900, 800}, 70));
  library.add("reEmpieza", panel({900, 800}, 70));
  library.add("wifi", noSignal());
  library.add("sangre", blood());
  library.add("adVideo", videoBackdrop());
  library.add("adCloseButton", panel({160, 160}, 40));

  addMenuPictures(library);
  // This lookup has to follow addMenuPictures, since none of the adds above use the name. If the
  // picture is not found, the second name is simply left out.
  if (const engine::Picture* none = library.find("fotoNoEstrella")) library.add("fotoCeroEstrellas", *none);
  return library;
}

engine::UiLooks uiLooks() {
  // The fill colour equals the centre of the handle picture, so a change to one needs the same
  // change in the other to keep them matching.
  return engine::UiLooks{.buttonColour = {0.2f, 0.52f, 0.92f, 1},
                         .trackColour = {0.08f, 0.1f, 0.16f, 0.7f},
                         .fillColour = {0.98f, 0.75f, 0.15f, 1},
                         .handleColour = {1, 1, 1, 1}};
}

}  // namespace content
