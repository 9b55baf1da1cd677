/*
 * Draws the menu's pictures as lists of flat shapes and files each one in a library under the name
 * the menu asks for. Small helpers make the shared pieces (cards, backdrops, padlocks, stars), the
 * look functions push more shapes on top of them, and addMenuPictures runs them all with their
 * sizes and colours. Coordinates are design units with y up from the bottom-left corner. Push
 * order matters throughout, because later shapes are meant to cover earlier ones.
 */
#include "content/menu/menu_pictures.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace content {

namespace {

using engine::Colour;
using engine::FilledEllipse;
using engine::FilledPolygon;
using engine::FilledRect;
using engine::Picture;
using engine::RectPx;
using engine::StrokedLine;
using engine::Vec2;

constexpr Colour kShadow{0, 0, 0, 0.25f};
constexpr Colour kNight{0.07f, 0.09f, 0.16f, 1};
constexpr Colour kGreen{0.3f, 0.75f, 0.3f, 1};
constexpr Colour kBlue{0.22f, 0.5f, 0.9f, 1};
constexpr Colour kOrange{0.95f, 0.55f, 0.15f, 1};
constexpr Colour kLockedGrey{0.38f, 0.4f, 0.44f, 1};
constexpr Colour kDimWhite{0.75f, 0.77f, 0.8f, 1};
constexpr Colour kWhite{0.97f, 0.97f, 0.97f, 1};
constexpr Colour kGold{0.98f, 0.78f, 0.15f, 1};
constexpr Colour kEmptyStar{0.22f, 0.24f, 0.3f, 1};

// Scales the three colour channels and leaves alpha alone, so a translucent colour stays as
// translucent. With the default factor a channel of 0.9 becomes 0.63.
Colour darker(Colour c, float by = 0.7f) {
  return {c.r * by, c.g * by, c.b * by, c.a};
}

/// A rounded card of `size` design units with a darker lip along its bottom.
Picture card(Vec2 size, Colour colour, float corner = 24) {
  // The dark plate fills the whole size and the bright one covers the upper 94%, so the lip is 6%
  // of the height: 19.2 units on a card 320 high. The corner radius is in design units and doesn't
  // scale with the card.
  return Picture{
      .size = size,
      .shapes = {
          FilledRect{.rect = {0, 0, size.x, size.y}, .cornerRadius = corner, .colour = darker(colour)},
          FilledRect{.rect = {0, size.y * 0.06f, size.x, size.y * 0.94f}, .cornerRadius = corner, .colour = colour}}};
}

/// A full-screen backdrop: a base colour with a lighter band across the top.
Picture backdrop(Colour base, Colour band) {
  // The band starts at 1560 and is 360 high, so it ends exactly at the top edge, 1920. The menu's
  // screens place their headers in it, so moving it means moving them too.
  return Picture{.size = {1080, 1920},
                 .shapes = {FilledRect{.rect = {0, 0, 1080, 1920}, .colour = base},
                            FilledRect{.rect = {0, 1560, 1080, 360}, .colour = band}}};
}

/// A padlock whose body's bottom-left corner is `at`, `width` wide.
void padlock(Picture& p, Vec2 at, float width, Colour colour) {
  // Every measure derives from `width`, so a lock keeps its proportions. At width 90 the body is
  // 72 high and the arch has radius 28.8 and stroke 12.6, which puts the top about 107 units above
  // `at`.
  const float h = width * 0.8f;
  const float r = width * 0.32f;
  const Vec2 centre{at.x + width * 0.5f, at.y + h};
  std::vector<Vec2> arch;
  // Thirteen points, both ends included, trace the half circle from its right end to its left, so
  // both ends land on the body's top edge.
  for (int i = 0; i <= 12; ++i) {
    const float a = std::numbers::pi_v<float> * static_cast<float>(i) / 12;
    arch.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
  }
  // The arch goes in before the body, so that the body hides the cut ends of the stroke.
  p.shapes.push_back(StrokedLine{.points = arch, .width = width * 0.14f, .colour = colour});
  p.shapes.push_back(FilledRect{.rect = {at.x, at.y, width, h}, .cornerRadius = width * 0.12f, .colour = colour});
  p.shapes.push_back(
      FilledEllipse{.centre = {centre.x, at.y + h * 0.55f}, .radii = Vec2{width * 0.1f}, .colour = kNight});
}

/// A five-pointed star centred on `centre`.
FilledPolygon star(Vec2 centre, float radius, Colour colour) {
  FilledPolygon s{.colour = colour};
  for (int i = 0; i < 10; ++i) {
    // Half a pi points the first tip straight up; each step then turns 36 degrees. Even points lie
    // on the full radius and odd ones at 0.45 of it, so a star of radius 28 has its notches at
    // 12.6.
    const float a = std::numbers::pi_v<float> * (0.5f + static_cast<float>(i) / 5);
    const float r = i % 2 == 0 ? radius : radius * 0.45f;
    s.points.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
  }
  return s;
}

/// `earned` gold stars out of three, on a 200x70 canvas.
Picture stars(int earned) {
  Picture p{.size = {200, 70}, .fit = engine::PictureFit::Contain};
  for (int i = 0; i < 3; ++i) {
    // Centres fall at x 40, 100 and 160, so even the larger backing stars, radius 31, stay inside
    // the 200x70 canvas.
    const Vec2 centre{40 + 60 * static_cast<float>(i), 35};
    p.shapes.push_back(star(centre, 31, kShadow));
    // Stars fill from the left. Counts below 0 look like 0 and counts above 3 look like 3, because
    // `earned` is only compared with the index.
    p.shapes.push_back(star(centre, 28, i < earned ? kGold : kEmptyStar));
  }
  return p;
}

/// A triangle pointing left (`direction` -1) or right (+1) on a round button.
Picture arrow(int direction) {
  // `d` mirrors the triangle about x 100: -1 puts the tip at 60 and the base at 130, +1 the tip at
  // 140 and the base at 70. Other values would stretch or collapse it.
  const float d = static_cast<float>(direction);
  return Picture{.size = {200, 220},
                 .fit = engine::PictureFit::Contain,
                 .shapes = {FilledEllipse{.centre = {100, 106}, .radii = {92, 92}, .colour = darker(kBlue)},
                            FilledEllipse{.centre = {100, 112}, .radii = {90, 90}, .colour = kBlue},
                            FilledPolygon{.points = {{100 + 40 * d, 112}, {100 - 30 * d, 157}, {100 - 30 * d, 67}},
                                          .colour = kWhite}}};
}

// --- the three vehicles, drawn on an 800x320 card above its 100-unit name band -------------

/// Maps a vehicle's own 800x320 drawing into the card's upper part.
struct Place {
  // At scale 0.62 the 800-wide drawing becomes 496 wide, and the origin's 152 centres it. The 104
  // starts it just above the name band, which ends at 100, and the 320 height shrinks to 198.4,
  // reaching 302.4 on the 320-high card.
  Vec2 origin{152, 104};
  float scale = 0.62f;
  Vec2 at(Vec2 p) const { return origin + p * scale; }
  RectPx rect(RectPx r) const {
    return {origin.x + r.x * scale, origin.y + r.y * scale, r.width * scale, r.height * scale};
  }
  // Lengths without a position, such as radii, corners and stroke widths, take the scale but not
  // the origin. Passing one unscaled would leave it too large for the drawing.
  float size(float length) const { return length * scale; }
};

// The five windows step by 100 from x 150, so the last ends at 630, inside the body's right edge
// at 680. The wheels are centred on the body's bottom edge, y 80, and pushed last so they overlap
// it.
void busShape(Picture& p, const Place& k, Colour body, Colour glass) {
  p.shapes.push_back(FilledRect{.rect = k.rect({120, 80, 560, 180}), .cornerRadius = k.size(30), .colour = body});
  for (int i = 0; i < 5; ++i) {
    p.shapes.push_back(FilledRect{
        .rect = k.rect({150 + 100 * static_cast<float>(i), 170, 80, 60}), .cornerRadius = k.size(8), .colour = glass});
  }
  for (const float x : {230.0f, 570.0f}) {
    p.shapes.push_back(FilledEllipse{.centre = k.at({x, 80}), .radii = Vec2{k.size(42)}, .colour = kNight});
  }
}

// The four windows step by 130 from x 160 and end at 640, inside the body's 700. The track lies at
// y 70, clear of the body's underside at 90.
void metroShape(Picture& p, const Place& k, Colour body, Colour glass) {
  p.shapes.push_back(FilledRect{.rect = k.rect({100, 90, 600, 160}), .cornerRadius = k.size(50), .colour = body});
  p.shapes.push_back(FilledRect{.rect = k.rect({100, 140, 600, 16}), .colour = darker(body)});
  for (int i = 0; i < 4; ++i) {
    p.shapes.push_back(FilledRect{
        .rect = k.rect({160 + 130 * static_cast<float>(i), 170, 90, 55}), .cornerRadius = k.size(10), .colour = glass});
  }
  p.shapes.push_back(StrokedLine{.points = {k.at({60, 70}), k.at({740, 70})}, .width = k.size(10), .colour = kNight});
}

// Both wings share their root on the fuselage's middle line, y 170, and mirror each other to 50
// and 290. They sweep back to the left, where the tail fin is, so the nose points right. The
// windows come last so they stay on top.
void planeShape(Picture& p, const Place& k, Colour body, Colour glass) {
  p.shapes.push_back(FilledEllipse{.centre = k.at({400, 170}), .radii = {k.size(280), k.size(55)}, .colour = body});
  const Colour wing = darker(body, 0.85f);
  p.shapes.push_back(
      FilledPolygon{.points = {k.at({360, 170}), k.at({480, 170}), k.at({330, 50}), k.at({280, 50})}, .colour = wing});
  p.shapes.push_back(FilledPolygon{.points = {k.at({360, 170}), k.at({480, 170}), k.at({330, 290}), k.at({280, 290})},
                                   .colour = wing});
  p.shapes.push_back(FilledPolygon{.points = {k.at({140, 180}), k.at({200, 180}), k.at({150, 270}), k.at({115, 270})},
                                   .colour = body});
  for (int i = 0; i < 6; ++i) {
    p.shapes.push_back(FilledEllipse{
        .centre = k.at({230 + 60 * static_cast<float>(i), 185}), .radii = Vec2{k.size(14)}, .colour = glass});
  }
}

// Any vehicle function with this signature fits here. It gets its colours from outside, so the
// locked look is a swap of arguments and needs no second drawing.
Picture vehicle(void (*shape)(Picture&, const Place&, Colour, Colour), Colour cardColour, Colour body, bool locked) {
  Picture p = card({800, 320}, locked ? kLockedGrey : cardColour);
  // The caption's band fills the space from the card's lip, about 19 units up, to y 100, where the
  // vehicle's area begins.
  p.shapes.push_back(FilledRect{.rect = {0, 19, 800, 81}, .colour = kShadow});
  // Locked windows take the same grey as the locked card, so they look like holes through the pale
  // body.
  shape(p, Place{}, locked ? kDimWhite : body, locked ? kLockedGrey : Colour{0.55f, 0.8f, 0.98f, 1});
  if (locked) padlock(p, {670, 190}, 90, kWhite);
  return p;
}

Picture levelLook(bool locked) {
  Picture p = card({260, 260}, locked ? kLockedGrey : kGreen, 36);
  // A 70-wide lock at x 95 is centred on the 260 card. Starting at y 120 keeps it above the star
  // image, which the level screen places from 20 to 90.
  if (locked) padlock(p, {95, 120}, 70, kDimWhite);
  return p;
}

Picture playLook() {
  Picture p = card({600, 260}, kGreen, 60);
  // The triangle keeps to the left, with its tip at half the card's height, leaving the rest of
  // the card for the caption.
  p.shapes.push_back(FilledPolygon{.points = {{90, 80}, {90, 180}, {160, 130}}, .colour = kWhite});
  return p;
}

Picture titleLook() {
  Picture p{.size = {900, 300}, .fit = engine::PictureFit::Contain};
  // Both ellipses reach up to y 290, but the bright one stops at 26 and the dark one at 10, which
  // leaves a 16-unit lip along the bottom only.
  p.shapes.push_back(FilledEllipse{.centre = {450, 150}, .radii = {440, 140}, .colour = darker(kGreen)});
  p.shapes.push_back(FilledEllipse{.centre = {450, 158}, .radii = {430, 132}, .colour = kGreen});
  return p;
}

Picture closeLook() {
  Picture p = card({200, 190}, {0.85f, 0.25f, 0.2f, 1}, 40);
  p.shapes.push_back(StrokedLine{.points = {{60, 55}, {140, 135}}, .width = 22, .colour = kWhite});
  p.shapes.push_back(StrokedLine{.points = {{60, 135}, {140, 55}}, .width = 22, .colour = kWhite});
  return p;
}

/// A gear on a round button: the settings.
Picture gearLook() {
  Picture p{.size = {170, 170},
            .fit = engine::PictureFit::Contain,
            .shapes = {FilledEllipse{.centre = {85, 80}, .radii = {82, 82}, .colour = darker(kDimWhite)},
                       FilledEllipse{.centre = {85, 85}, .radii = {80, 80}, .colour = kLockedGrey}}};
  constexpr int kTeeth = 8;
  FilledPolygon gear{.colour = kWhite};
  // Four outline points per tooth: root, tip, tip, root.
  for (int i = 0; i < kTeeth * 4; ++i) {
    // The integer division picks the tooth and the remainder steps a quarter of a tooth's pitch.
    // Subtracting 0.375 centres the four points on the tooth's own angle: with a pitch of 45
    // degrees, tooth 0 has points at about -16.9, -5.6, 5.6 and 16.9 degrees.
    const float a = 2 * std::numbers::pi_v<float> *
                    (static_cast<float>(i / 4) + 0.25f * static_cast<float>(i % 4) - 0.375f) / kTeeth;
    const float r = i % 4 == 1 || i % 4 == 2 ? 56.0f : 42.0f;
    gear.points.push_back({85 + r * std::cos(a), 85 + r * std::sin(a)});
  }
  p.shapes.push_back(gear);
  // The hub is a disc in the button's own grey, not a real hole, so it must change along with the
  // button's colour.
  p.shapes.push_back(FilledEllipse{.centre = {85, 85}, .radii = Vec2{17}, .colour = kLockedGrey});
  return p;
}

/// A dimmed screen with a card across its middle, for a panel over another screen.
Picture panelLook() {
  // The veil's alpha of 0.88 lets the screen underneath show faintly, while the card is opaque.
  return Picture{
      .size = {1080, 1920},
      .shapes = {FilledRect{.rect = {0, 0, 1080, 1920}, .colour = {0.02f, 0.03f, 0.06f, 0.88f}},
                 FilledRect{.rect = {40, 200, 1000, 1460}, .cornerRadius = 40, .colour = {0.12f, 0.15f, 0.24f, 1}}}};
}

}  // namespace

// The names are lookup keys shared with the menu's widgets and the controller's sprite fields, odd
// spellings included, so a rename has to be made in those places too.
void addMenuPictures(engine::PictureLibrary& library) {
  library.add("titolInicio", titleLook());
  library.add("butonIzquierda", arrow(-1));
  library.add("butonDerecha", arrow(+1));
  // Card sizes repeat the widgets' rects, here the 500x170 of the unlock button. Change both
  // together to keep corners and lip in proportion.
  library.add("btnUnlock", card({500, 170}, kGold, 40));
  library.add("butonPlay", playLook());

  library.add("fondoMapa", backdrop(kNight, {0.12f, 0.2f, 0.35f, 1}));
  library.add("imagemBus", vehicle(busShape, kOrange, kGold, false));
  library.add("bloquearBus", vehicle(busShape, kOrange, kGold, true));
  library.add("imagemMetro", vehicle(metroShape, kBlue, kWhite, false));
  library.add("bloquearMetro", vehicle(metroShape, kBlue, kWhite, true));
  library.add("imagemAvion", vehicle(planeShape, {0.35f, 0.7f, 0.95f, 1}, kWhite, false));
  library.add("bloquearAvion", vehicle(planeShape, {0.35f, 0.7f, 0.95f, 1}, kWhite, true));
  library.add("butonTutorial", card({380, 220}, kGreen, 40));
  library.add("butonInicio", card({380, 220}, kBlue, 40));

  library.add("fondoNivel", backdrop({0.06f, 0.12f, 0.12f, 1}, {0.1f, 0.25f, 0.22f, 1}));
  library.add("butonAtras", card({200, 190}, kBlue, 40));
  library.add("btnTips", card({200, 190}, kOrange, 40));
  library.add("desbloquearNivel", levelLook(false));
  library.add("bloquearNivel", levelLook(true));
  library.add("fotoNoEstrella", stars(0));
  library.add("fotoUnaEstrella", stars(1));
  library.add("fotoDosEstrella", stars(2));
  library.add("fotoTresEstrella", stars(3));

  for (const char* panel : {"tipsBus", "tipsAvio", "tipsMetro"}) library.add(panel, panelLook());
  for (const char* tip :
       {"tipsMascaraBus", "tipsViento", "tipsFumigator", "tipsRevisor", "tipsMascaraAvio", "tipsAzafata"}) {
    library.add(tip, card({800, 200}, kBlue, 40));
  }
  library.add("btnCerrarTips", closeLook());
  library.add("btnSettings", gearLook());
  library.add("settingsPanel", panelLook());
  library.add("btnHaptics", card({700, 170}, kBlue, 40));
  library.add("btnCloseSettings", card({500, 170}, kGreen, 40));
  library.add("cargar", backdrop({0.04f, 0.05f, 0.09f, 1}, {0.1f, 0.3f, 0.15f, 1}));
}

}  // namespace content
