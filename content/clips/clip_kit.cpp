/*
 * Draws the cabins, people and effects of the clips by appending shapes to a Picture, later shapes
 * over earlier ones. A clip starts from sideCard or topCard, which fill the whole canvas, and then
 * adds figures and effects to the picture they return. y grows upwards: the caption band lies from
 * 0 to captionTop, the floor strip of the side view from there to floorTop, and riders and walkers
 * are measured up from floorTop. Sizes are multiples of the stage's unit or of a radius passed in,
 * so one drawing serves canvases of different sizes. Nothing is remembered between calls, so a
 * pose depends on the arguments alone.
 */
#include "content/clips/clip_kit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/clips/clip_timing.h"
#include "content/palette.h"

namespace content::clips {

namespace {

using engine::Colour;
using engine::FilledEllipse;
using engine::FilledPolygon;
using engine::FilledRect;
using engine::Picture;
using engine::RectPx;
using engine::StrokedLine;
using engine::TextLabel;
using engine::Vec2;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr Colour kCaptionBand{0.08f, 0.1f, 0.16f, 1};
constexpr Colour kSkin{0.96f, 0.8f, 0.64f, 1};
constexpr Colour kHair{0.3f, 0.2f, 0.14f, 1};
constexpr Colour kEye{0.1f, 0.1f, 0.12f, 1};
constexpr Colour kMaskBlue{0.62f, 0.86f, 0.96f, 1};
constexpr Colour kTrousers{0.22f, 0.24f, 0.3f, 1};
constexpr Colour kDeadGrey{0.52f, 0.55f, 0.52f, 1};
constexpr Colour kVirusGreen{0.3f, 0.88f, 0.4f, 1};

// Blends linearly, alpha included, from a at k = 0 to b at k = 1. k is not clamped, so a value
// outside 0..1 runs past both colours.
Colour mixed(Colour a, Colour b, float k) {
  return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k};
}

// Scales the alpha the colour already has instead of replacing it, so a translucent colour stays
// translucent at alpha 1.
Colour faded(Colour c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

// A k above 1 lightens, as the floor's edge and the aisle need. The channels are not clamped: the
// room's floor red goes from 0.5 to 0.7 at 1.4.
Colour darker(Colour c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

struct CabinLook {
  Colour wall;
  Colour window;
  Colour frame;
  Colour floor;
  Colour seat;
};

CabinLook lookOf(Cabin cabin) {
  switch (cabin) {
    case Cabin::Bus: return {{0.93f, 0.89f, 0.78f, 1}, {0.6f, 0.82f, 0.96f, 1}, {0.3f, 0.3f, 0.32f, 1}, {0.35f, 0.33f, 0.32f, 1}, {0.2f, 0.36f, 0.68f, 1}};
    case Cabin::Plane: return {{0.91f, 0.92f, 0.95f, 1}, {0.55f, 0.78f, 0.98f, 1}, {0.72f, 0.74f, 0.78f, 1}, {0.3f, 0.32f, 0.42f, 1}, {0.22f, 0.27f, 0.5f, 1}};
    case Cabin::Metro: return {{0.76f, 0.82f, 0.86f, 1}, {0.16f, 0.19f, 0.26f, 1}, {0.55f, 0.58f, 0.62f, 1}, {0.3f, 0.31f, 0.33f, 1}, {0.88f, 0.5f, 0.2f, 1}};
    // Room takes the return below the switch, which also gives the function a result on every
    // path.
    case Cabin::Room: break;
  }
  return {{0.86f, 0.83f, 0.76f, 1}, {0.62f, 0.84f, 0.95f, 1}, {0.45f, 0.36f, 0.28f, 1}, {0.5f, 0.37f, 0.26f, 1}, {0.3f, 0.55f, 0.45f, 1}};
}

// x and y are the lower left corner, since y grows upwards.
void rect(Picture& p, float x, float y, float w, float h, Colour c, float radius = 0) {
  p.shapes.push_back(FilledRect{.rect = {x, y, w, h}, .cornerRadius = radius, .colour = c});
}

void disc(Picture& p, Vec2 at, float r, Colour c) {
  p.shapes.push_back(FilledEllipse{.centre = at, .radii = Vec2{r}, .colour = c});
}

void captionBand(Picture& p, const Stage& s, const std::string& caption) {
  rect(p, 0, 0, s.size.x, s.captionTop, kCaptionBand);
  const float margin = 0.04f * s.size.x;
  p.shapes.push_back(TextLabel{.rect = {margin, 0.12f * s.captionTop, s.size.x - 2 * margin, 0.76f * s.captionTop},
                               .text = caption,
                               .fontSize = (s.size.x > s.size.y ? 0.4f : 0.36f) * s.captionTop,
                               .colour = palette::kWhite});
}

/// The windows along the wall, each cabin in its own shape.
void windows(Picture& p, const Stage& s, const CabinLook& look) {
  const float u = s.unit;
  // The sills lie level with the top of a rider's seat back, which drawRider ends at 95 + 235 =
  // 330 units above the floor.
  const float bottom = s.floorTop + 330 * u;
  // Leaves at least 60 units of wall above the glass. On the tip stage bottom is 309.5 and the
  // room left is 197.5, so the full 170 * 0.55 = 93.5 is used.
  const float height = std::min(170 * u, s.size.y - 60 * u - bottom);
  if (s.cabin == Cabin::Plane) {
    // Stops 60 units short of the right edge, so the last frame, 52 units to each side of its
    // centre, is not cut off.
    for (float x = 110 * u; x < s.size.x - 60 * u; x += 240 * u) {
      p.shapes.push_back(FilledEllipse{.centre = {x, bottom + height / 2}, .radii = {52 * u, height / 2}, .colour = look.frame});
      p.shapes.push_back(FilledEllipse{.centre = {x, bottom + height / 2}, .radii = {40 * u, height / 2 - 12 * u}, .colour = look.window});
    }
    rect(p, 0, s.size.y - 50 * u, s.size.x, 50 * u, {0.8f, 0.81f, 0.85f, 1});
    return;
  }
  const float width = s.cabin == Cabin::Metro ? 420 * u : 300 * u;
  const float gap = s.cabin == Cabin::Metro ? 90 * u : 60 * u;
  // Starts half a gap in and trims the last window to leave half a gap at the right. For the bus
  // on the tip stage, width 165 and gap 33 put windows at 16.5, 214.5, 412.5, 610.5 and 808.5, the
  // last one 135 wide. A remainder under 80 units is dropped.
  for (float x = gap / 2; x < s.size.x; x += width + gap) {
    const float w = std::min(width, s.size.x - x - gap / 2);
    if (w < 80 * u) break;
    rect(p, x - 10 * u, bottom - 10 * u, w + 20 * u, height + 20 * u, look.frame, 20 * u);
    rect(p, x, bottom, w, height, look.window, 14 * u);
    // A streak of light across the glass.
    p.shapes.push_back(FilledPolygon{.points = {{x + 0.15f * w, bottom}, {x + 0.3f * w, bottom}, {x + 0.45f * w, bottom + height}, {x + 0.3f * w, bottom + height}},
                                     .colour = {1, 1, 1, 0.18f}});
  }
  if (s.cabin == Cabin::Metro) {
    const float rail = s.size.y - 45 * u;
    p.shapes.push_back(StrokedLine{.points = {{5 * u, rail}, {s.size.x - 5 * u, rail}}, .width = 10 * u, .colour = palette::kSteel});
    // The strap ends 30 units below the rail and the handle's disc reaches up to 28, so the two
    // overlap and show no gap.
    for (float x = 120 * u; x < s.size.x; x += 200 * u) {
      p.shapes.push_back(StrokedLine{.points = {{x, rail}, {x, rail - 30 * u}}, .width = 5 * u, .colour = palette::kGrey});
      disc(p, {x, rail - 40 * u}, 12 * u, palette::kGrey);
    }
  }
  if (s.cabin == Cabin::Bus) {
    // Steps by three windows, so a pole stands on the left edge of every third frame: the first
    // frame starts at 30 - 10 = 20 units. Changing the window spacing moves the poles with it.
    for (float x = 20 * u; x < s.size.x; x += 3 * (width + gap)) {
      p.shapes.push_back(StrokedLine{.points = {{x, s.floorTop}, {x, s.size.y - 7 * u}}, .width = 14 * u, .colour = palette::kYellow});
    }
  }
}

void circleLine(Picture& p, Vec2 at, float r, float width, Colour c) {
  StrokedLine ring{.width = width, .colour = c};
  // Runs to 32 inclusive: the 33rd point falls on the first one and closes the ring.
  for (int i = 0; i <= 32; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / 32;
    ring.points.push_back(at + Vec2{std::cos(a), std::sin(a)} * r);
  }
  p.shapes.push_back(std::move(ring));
}

// The features are measured for a head of radius 52, and u scales them to r. As infected goes from
// 0 to 1, the glow fades in and widens from 1.25 to 1.35 radii while the skin turns green.
void face(Picture& p, Vec2 head, float r, bool masked, float infected) {
  const float u = r / 52;
  // Drawn before the head, so that just the rim beyond it shows.
  if (infected > 0) disc(p, head, r * (1.25f + 0.1f * infected), faded(palette::kInfectedGlow, infected));
  disc(p, head, r, mixed(kSkin, palette::kInfectedGreen, infected));
  p.shapes.push_back(FilledEllipse{.centre = head + Vec2{0, 8 * u}, .radii = {r * 1.04f, r * 0.98f}, .colour = kHair,
                                   .startDegrees = 10, .endDegrees = 170});
  disc(p, head + Vec2{-18 * u, 4 * u}, 6.5f * u, kEye);
  disc(p, head + Vec2{18 * u, 4 * u}, 6.5f * u, kEye);
  if (masked) {
    rect(p, head.x - 34 * u, head.y - 40 * u, 68 * u, 30 * u, kMaskBlue, 10 * u);
    p.shapes.push_back(StrokedLine{.points = {head + Vec2{-34 * u, -22 * u}, head + Vec2{-50 * u, -4 * u}}, .width = 4 * u, .colour = palette::kWhite});
    p.shapes.push_back(StrokedLine{.points = {head + Vec2{34 * u, -22 * u}, head + Vec2{50 * u, -4 * u}}, .width = 4 * u, .colour = palette::kWhite});
  } else {
    p.shapes.push_back(FilledEllipse{.centre = head + Vec2{0, -22 * u}, .radii = {12 * u, 7 * u}, .colour = {0.6f, 0.25f, 0.25f, 1},
                                     .startDegrees = 180, .endDegrees = 360});
  }
  if (infected > 0.5f) {
    // The spots belong to the second half of the infection and start from alpha 0 at 0.5, so they
    // don't pop in; at 0.75 they are half visible.
    const Colour spot = faded(darker(palette::kInfectedGreen, 0.6f), (infected - 0.5f) * 2);
    disc(p, head + Vec2{-30 * u, -14 * u}, 7 * u, spot);
    disc(p, head + Vec2{28 * u, -18 * u}, 6 * u, spot);
    disc(p, head + Vec2{8 * u, 30 * u}, 5 * u, spot);
  }
}

}  // namespace

// Stage's default values are the tutorial stage, so changing a default changes the tutorial clips.
Stage tutorialStage() { return {}; }

// The size is that of kTipClipSize. At unit 0.55 a walker's head is centred at 128 + 440 * 0.55 =
// 370 of the 540 height.
Stage tipStage(Cabin cabin) {
  return {.size = {960, 540}, .captionTop = 90, .floorTop = 128, .unit = 0.55f, .cabin = cabin};
}

// Paints from back to front: the wall over the whole canvas, the windows, the floor, then the
// caption. Figures come after that, so one reaching below captionTop would cover the caption.
Picture sideCard(const Stage& s, const std::string& caption) {
  const CabinLook look = lookOf(s.cabin);
  Picture p{.size = s.size, .fit = engine::PictureFit::Contain};
  rect(p, 0, 0, s.size.x, s.size.y, look.wall);
  windows(p, s, look);
  rect(p, 0, s.captionTop, s.size.x, s.floorTop - s.captionTop, look.floor);
  rect(p, 0, s.floorTop - 6 * s.unit, s.size.x, 6 * s.unit, darker(look.floor, 1.4f));
  captionBand(p, s, caption);
  return p;
}

Picture topCard(const Stage& s, const std::string& caption) {
  const CabinLook look = lookOf(s.cabin);
  const float u = s.unit;
  Picture p{.size = s.size, .fit = engine::PictureFit::Contain};
  rect(p, 0, 0, s.size.x, s.size.y, look.floor);
  const float centre = s.size.x / 2;
  // The aisle reaches 110 units to each side of the centre; the nearest seats begin at 230 - 70 =
  // 160, which leaves a strip of plain floor between them.
  rect(p, centre - 110 * u, s.captionTop, 220 * u, s.size.y - s.captionTop, darker(look.floor, 1.25f));
  rect(p, 0, s.captionTop, 40 * u, s.size.y - s.captionTop, look.wall);
  rect(p, s.size.x - 40 * u, s.captionTop, 40 * u, s.size.y - s.captionTop, look.wall);
  for (float y = s.captionTop + 260 * u; y < s.size.y - 60 * u; y += 200 * u) {
    for (const float dx : {-390.0f, -230.0f, 230.0f, 390.0f}) {
      rect(p, centre + dx * u - 70 * u, y - 70 * u, 140 * u, 130 * u, look.seat, 24 * u);
      rect(p, centre + dx * u - 70 * u, y + 40 * u, 140 * u, 34 * u, darker(look.seat, 0.75f), 14 * u);
    }
  }
  captionBand(p, s, caption);
  return p;
}

// The order gives the depth: the seat back lies behind the rider, and the cushion comes after the
// trousers to hide their upper ends. The shirt, the sleeves and the face follow on top.
void drawRider(Picture& p, const Stage& s, const Rider& r) {
  const float u = s.unit;
  const float f = s.floorTop;
  const Colour seat = lookOf(s.cabin).seat;
  rect(p, r.x - 70 * u, f + 95 * u, 140 * u, 235 * u, seat, 26 * u);
  rect(p, r.x - 10 * u, f, 20 * u, 70 * u, palette::kDarkGrey);
  rect(p, r.x - 42 * u, f + 10 * u, 30 * u, 100 * u, kTrousers, 10 * u);
  rect(p, r.x + 12 * u, f + 10 * u, 30 * u, 100 * u, kTrousers, 10 * u);
  rect(p, r.x - 82 * u, f + 70 * u, 164 * u, 46 * u, darker(seat, 0.8f), 16 * u);
  rect(p, r.x - 48 * u, f + 105 * u, 96 * u, 150 * u, r.shirt, 34 * u);
  rect(p, r.x - 66 * u, f + 120 * u, 24 * u, 110 * u, darker(r.shirt, 0.8f), 12 * u);
  rect(p, r.x + 42 * u, f + 120 * u, 24 * u, 110 * u, darker(r.shirt, 0.8f), 12 * u);
  face(p, riderHead(s, r.x), 52 * u, r.masked, r.infected);
}

// The centre of the face drawRider draws, so a clip can aim at it. With radius 52 the head reaches
// down to 253 units, just under the shirt's top at 255; move them together.
Vec2 riderHead(const Stage& s, float x) { return {x, s.floorTop + 305 * s.unit}; }

// The centre for a virus sitting on a rider's head. Head and virus radii add up to 52 + 34 = 86
// units, so at 78 the virus overlaps the head by 8 and doesn't float above it.
Vec2 onHead(const Stage& s, Vec2 head) { return head + Vec2{0, 78 * s.unit}; }

void drawWalker(Picture& p, const Stage& s, const Walker& w) {
  const float u = s.unit;
  const float f = s.floorTop;
  const bool attendant = w.uniform == Uniform::Attendant;
  const Colour cloth = attendant ? Colour{0.78f, 0.14f, 0.22f, 1} : Colour{0.14f, 0.22f, 0.46f, 1};
  // One unit of stride is a full cycle: the feet meet at 0 and 0.5 and are furthest apart at 0.25
  // and 0.75. Stride doesn't move the walker; the caller advances x.
  const float swing = 22 * u * std::sin(2 * kPi * w.stride);
  const Vec2 hip{w.x, f + 200 * u};
  for (const float side : {-1.0f, 1.0f}) {
    const Vec2 foot{w.x + side * swing, f + 12 * u};
    p.shapes.push_back(StrokedLine{.points = {hip + Vec2{side * 14 * u, 0}, foot}, .width = 28 * u, .colour = attendant ? kSkin : kTrousers});
    rect(p, foot.x - 18 * u, f, 40 * u, 16 * u, palette::kBlack, 6 * u);
  }
  // Comes before the jacket, which covers the skirt's top from 230 to 250 units, and after the
  // legs, whose upper ends it hides.
  if (attendant) {
    p.shapes.push_back(FilledPolygon{.points = {{w.x - 62 * u, f + 150 * u}, {w.x + 62 * u, f + 150 * u}, {w.x + 44 * u, f + 250 * u}, {w.x - 44 * u, f + 250 * u}},
                                     .colour = cloth});
  }
  // Both uniforms end at 390 units (230 + 160 or 180 + 210), exactly where a head of radius 50
  // centred at 440 begins. Keep the sums equal when changing either.
  rect(p, w.x - 50 * u, f + (attendant ? 230 : 180) * u, 100 * u, (attendant ? 160 : 210) * u, cloth, 30 * u);
  rect(p, w.x - 68 * u, f + 250 * u, 24 * u, 120 * u, darker(cloth, 0.8f), 12 * u);
  rect(p, w.x + 44 * u, f + 250 * u, 24 * u, 120 * u, darker(cloth, 0.8f), 12 * u);
  const Vec2 head = walkerHead(s, w.x);
  if (attendant) {
    p.shapes.push_back(FilledPolygon{.points = {head + Vec2{-30 * u, -52 * u}, head + Vec2{30 * u, -52 * u}, head + Vec2{0, -86 * u}},
                                     .colour = palette::kYellow});
    // The hair knot goes in before the face, so the head covers its inner part.
    disc(p, head + Vec2{-46 * u, 30 * u}, 24 * u, kHair);
  } else {
    disc(p, head + Vec2{-26 * u, -92 * u}, 8 * u, palette::kYellow);
  }
  face(p, head, 50 * u, false, w.infected);
  // The cap must follow the face, or the hair would be painted over it.
  if (!attendant) {
    rect(p, head.x - 54 * u, head.y + 28 * u, 108 * u, 30 * u, cloth, 10 * u);
    rect(p, head.x - 44 * u, head.y + 50 * u, 88 * u, 26 * u, cloth, 12 * u);
    rect(p, head.x - 64 * u, head.y + 24 * u, 70 * u, 12 * u, palette::kBlack, 6 * u);
  }
}

Vec2 walkerHead(const Stage& s, float x) { return {x, s.floorTop + 440 * s.unit}; }

void drawRiderFromAbove(Picture& p, const Stage& s, Vec2 at, Colour shirt, bool masked, float infected) {
  const float u = s.unit;
  // At 78 units the glow shows past the shoulders, which reach 66.
  if (infected > 0) disc(p, at, 78 * u, faded(palette::kInfectedGlow, infected));
  p.shapes.push_back(FilledEllipse{.centre = at, .radii = {66 * u, 36 * u}, .colour = shirt});
  disc(p, at + Vec2{0, 6 * u}, 36 * u, mixed(kHair, palette::kInfectedGreen, infected));
  if (masked) {
    p.shapes.push_back(StrokedLine{.points = {at + Vec2{-36 * u, 10 * u}, at + Vec2{36 * u, 10 * u}}, .width = 6 * u, .colour = palette::kWhite});
    // The mask reaches 44 units up and the head 42, so it peeks out past the head on the side the
    // rider faces.
    rect(p, at.x - 20 * u, at.y + 30 * u, 40 * u, 14 * u, kMaskBlue, 6 * u);
  }
}

// r is the body alone: the spikes reach 1.45 + 0.22 = 1.67 radii, so leave that much room. The
// spin turns the spikes, while the eyes stay upright. The body comes after the spikes and covers
// their inner ends.
void drawVirus(Picture& p, Vec2 at, float r, float spinDegrees, float grey, float alpha) {
  const Colour body = faded(mixed(kVirusGreen, kDeadGrey, grey), alpha);
  const float turn = spinDegrees * kPi / 180;
  for (int i = 0; i < 8; ++i) {
    const float a = turn + 2 * kPi * static_cast<float>(i) / 8;
    const Vec2 d{std::cos(a), std::sin(a)};
    p.shapes.push_back(StrokedLine{.points = {at, at + d * r * 1.45f}, .width = r * 0.22f, .colour = body});
    disc(p, at + d * r * 1.45f, r * 0.22f, body);
  }
  disc(p, at, r, body);
  disc(p, at + Vec2{-r * 0.35f, r * 0.18f}, r * 0.2f, faded(palette::kWhite, alpha));
  disc(p, at + Vec2{r * 0.35f, r * 0.18f}, r * 0.2f, faded(palette::kWhite, alpha));
  const Colour pupil = faded(kEye, alpha);
  // A live virus looks to the right, each pupil 0.08 r off the centre of its white. With the
  // pupil's own 0.09 r that is 0.17 r, still inside the white's 0.2 r. Past half grey the eyes
  // stare almost straight ahead.
  const float look = grey > 0.5f ? 0 : r * 0.06f;
  disc(p, at + Vec2{-r * 0.33f + look, r * 0.16f}, r * 0.09f, pupil);
  disc(p, at + Vec2{r * 0.37f + look, r * 0.16f}, r * 0.09f, pupil);
}

float virusRadius(const Stage& s) { return 34 * s.unit; }

void drawFinger(Picture& p, const Stage& s, Vec2 at, float alpha) {
  const float u = s.unit;
  disc(p, at, 50 * u, {1, 1, 1, 0.35f * alpha});
  disc(p, at, 34 * u, {1, 1, 1, 0.85f * alpha});
  disc(p, at, 16 * u, {0.55f, 0.6f, 0.72f, alpha});
}

void drawDrag(Picture& p, const Stage& s, Vec2 from, Vec2 to, float k, float alpha) {
  const Vec2 at = mix(from, to, smooth(k));
  // The trail goes under the finger, and is left out at the start, where it would have no length.
  if (k > 0) p.shapes.push_back(StrokedLine{.points = {from, at}, .width = 22 * s.unit, .colour = {1, 1, 1, 0.4f * alpha}});
  drawFinger(p, s, at, alpha);
}

void drawLandingBurst(Picture& p, const Stage& s, Vec2 at, float k) {
  // Draws nothing outside 0..1, so a clip can call this on every frame and let k decide when the
  // burst shows.
  if (k <= 0 || k >= 1) return;
  const float u = s.unit;
  const float alpha = 1 - k;
  disc(p, at, (50 + 60 * k) * u, faded(palette::kInfectedGlow, alpha));
  for (int i = 0; i < 10; ++i) {
    // The half step sets the rays at 18, 54, 90 degrees and so on, so one points straight up. At k
    // = 0.5 they span 75 to 115 units at half alpha.
    const float a = 2 * kPi * (static_cast<float>(i) + 0.5f) / 10;
    const Vec2 d{std::cos(a), std::sin(a)};
    p.shapes.push_back(StrokedLine{.points = {at + d * (50 + 50 * k) * u, at + d * (80 + 70 * k) * u}, .width = 10 * u,
                                   .colour = faded(palette::kYellow, alpha)});
  }
}

void drawPlusOne(Picture& p, const Stage& s, Vec2 head, float k) {
  if (k <= 0 || k >= 1) return;
  const float u = s.unit;
  // Fully opaque until k = 0.75, then fades to nothing at 1; at 0.9 the alpha is 0.4.
  const float alpha = std::min(1.0f, 4 * (1 - k));
  const Vec2 rise = head + Vec2{70 * u, (110 + 90 * k) * u};
  // Keeps the 120 by 80 unit label box inside the right and top edges. The left and bottom need no
  // limit as long as the head is on the canvas, because the label moves right and up from it.
  const Vec2 at{std::min(rise.x, s.size.x - 60 * u), std::min(rise.y, s.size.y - 40 * u)};
  p.shapes.push_back(TextLabel{.rect = {at.x - 60 * u, at.y - 40 * u, 120 * u, 80 * u}, .text = "+1", .fontSize = 64 * u,
                               .colour = faded(palette::kYellow, alpha)});
}

void drawLost(Picture& p, const Stage& s, Vec2 at, float alpha) {
  if (alpha <= 0) return;
  const float u = s.unit;
  const Colour red = faded(palette::kRed, alpha);
  p.shapes.push_back(StrokedLine{.points = {at + Vec2{-60 * u, -60 * u}, at + Vec2{60 * u, 60 * u}}, .width = 22 * u, .colour = red});
  p.shapes.push_back(StrokedLine{.points = {at + Vec2{-60 * u, 60 * u}, at + Vec2{60 * u, -60 * u}}, .width = 22 * u, .colour = red});
}

void drawMaskCountdown(Picture& p, const Stage& s, Vec2 head, int digit, float beat) {
  const float u = s.unit;
  // beat runs from 0 to 1 within one digit, so each digit appears at 120 units and shrinks to 90
  // while the red border fades from alpha 0.45 to 0.25.
  const float pulse = 1 - beat;
  const Colour blood{0.75f, 0, 0, 0.25f + 0.2f * pulse};
  const float edge = 36 * u;
  const float top = s.size.y, bottom = s.captionTop;
  rect(p, 0, bottom, edge, top - bottom, blood);
  rect(p, s.size.x - edge, bottom, edge, top - bottom, blood);
  // Fits between the side strips, because overlapping translucent corners would look darker. The
  // caption's side gets no strip.
  rect(p, edge, top - edge, s.size.x - 2 * edge, edge, blood);
  const float size = (90 + 30 * pulse) * u;
  const Vec2 at = head + Vec2{-120 * u, 150 * u};
  p.shapes.push_back(TextLabel{.rect = {at.x - size, at.y - size * 0.7f, 2 * size, 1.4f * size}, .text = std::to_string(digit),
                               .fontSize = size, .colour = {0.95f, 0.1f, 0.1f, 1}});
}

void drawArrow(Picture& p, Vec2 from, Vec2 to, float width, Colour colour) {
  const Vec2 along = to - from;
  const float length = std::sqrt(along.x * along.x + along.y * along.y);
  // Without this, equal end points would divide by zero below.
  if (length <= 0) return;
  const Vec2 d = along / length;
  const Vec2 side{-d.y, d.x};
  // to is the tip of the arrow and the shaft stops at the base of its head. A width of 20 gives a
  // head 44 long and 52 across.
  const Vec2 neck = to - d * (width * 2.2f);
  p.shapes.push_back(StrokedLine{.points = {from, neck}, .width = width, .colour = colour});
  p.shapes.push_back(FilledPolygon{.points = {to, neck + side * (width * 1.3f), neck - side * (width * 1.3f)}, .colour = colour});
}

void drawTargetRing(Picture& p, Vec2 at, float radius, float pulse) {
  // As pulse goes from 0 to 1 the ring grows by 12 percent and its alpha rises from 0.5 to 1; the
  // line keeps its width.
  circleLine(p, at, radius * (1 + 0.12f * pulse), radius * 0.1f, faded(palette::kYellow, 0.5f + 0.5f * pulse));
}

void drawVeil(Picture& p, const Stage& s, float alpha) {
  // Darkens what is already drawn, so anything meant to stand out must be drawn after it. It
  // starts at captionTop to leave the caption readable.
  if (alpha > 0) rect(p, 0, s.captionTop, s.size.x, s.size.y - s.captionTop, {0, 0, 0, alpha});
}

}  // namespace content::clips
