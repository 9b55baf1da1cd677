#include "content/clips/clip_cards.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace content {

namespace {

using engine::Colour;
using engine::FilledEllipse;
using engine::FilledPolygon;
using engine::FilledRect;
using engine::Picture;
using engine::PictureFit;
using engine::StrokedLine;
using engine::TextLabel;
using engine::Vec2;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr Colour kCard{0.1f, 0.13f, 0.22f, 1};
constexpr Colour kFloor{0.2f, 0.24f, 0.34f, 1};
constexpr Colour kVirus{0.3f, 0.9f, 0.35f, 1};
constexpr Colour kSkin{0.95f, 0.78f, 0.62f, 1};
constexpr Colour kMask{0.55f, 0.85f, 0.95f, 1};
constexpr Colour kWhite{1, 1, 1, 1};
constexpr Colour kRed{0.95f, 0.3f, 0.25f, 1};
constexpr Colour kYellow{1, 0.85f, 0.2f, 1};
constexpr Colour kAir{0.75f, 0.9f, 1, 0.7f};

/// The card: a backdrop, a floor band and the caption across the bottom.
Picture card(const std::string& caption) {
  Picture p{.size = {1000, 1000}, .fit = PictureFit::Contain};
  p.shapes.push_back(FilledRect{.rect = {0, 0, 1000, 1000}, .cornerRadius = 40, .colour = kCard});
  p.shapes.push_back(FilledRect{.rect = {0, 200, 1000, 60}, .colour = kFloor});
  p.shapes.push_back(TextLabel{.rect = {40, 30, 920, 150}, .text = caption, .fontSize = 64, .colour = kWhite});
  return p;
}

void virus(Picture& p, Vec2 at, float r, Colour colour = kVirus) {
  for (int i = 0; i < 8; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / 8;
    const Vec2 d{std::cos(a), std::sin(a)};
    p.shapes.push_back(StrokedLine{.points = {at, at + d * r * 1.45f}, .width = r * 0.22f, .colour = colour});
    p.shapes.push_back(FilledEllipse{.centre = at + d * r * 1.45f, .radii = Vec2{r * 0.2f}, .colour = colour});
  }
  p.shapes.push_back(FilledEllipse{.centre = at, .radii = Vec2{r}, .colour = colour});
  p.shapes.push_back(FilledEllipse{.centre = at + Vec2{-r * 0.35f, r * 0.2f}, .radii = Vec2{r * 0.18f}, .colour = kWhite});
  p.shapes.push_back(FilledEllipse{.centre = at + Vec2{r * 0.35f, r * 0.2f}, .radii = Vec2{r * 0.18f}, .colour = kWhite});
}

/// A person standing on the floor at x, scaled by `s`; a mask over the mouth when `masked`.
void person(Picture& p, float x, float s, Colour shirt, bool masked, bool infected = false) {
  const float floor = 260;
  p.shapes.push_back(FilledRect{.rect = {x - 45 * s, floor, 90 * s, 170 * s}, .cornerRadius = 30 * s, .colour = shirt});
  const Vec2 head{x, floor + 230 * s};
  p.shapes.push_back(FilledEllipse{.centre = head, .radii = Vec2{55 * s}, .colour = infected ? kVirus : kSkin});
  p.shapes.push_back(FilledEllipse{.centre = head + Vec2{-20 * s, 12 * s}, .radii = Vec2{7 * s}, .colour = {0.1f, 0.1f, 0.1f, 1}});
  p.shapes.push_back(FilledEllipse{.centre = head + Vec2{20 * s, 12 * s}, .radii = Vec2{7 * s}, .colour = {0.1f, 0.1f, 0.1f, 1}});
  if (masked) p.shapes.push_back(FilledRect{.rect = {x - 42 * s, head.y - 38 * s, 84 * s, 34 * s}, .cornerRadius = 10 * s, .colour = kMask});
}

void finger(Picture& p, Vec2 at, bool pressed) {
  p.shapes.push_back(FilledEllipse{.centre = at, .radii = Vec2{pressed ? 46.0f : 40.0f}, .colour = {1, 1, 1, pressed ? 0.9f : 0.5f}});
  p.shapes.push_back(FilledEllipse{.centre = at, .radii = Vec2{18}, .colour = {0.7f, 0.75f, 0.85f, 1}});
}

float phase(double time, double length) {
  return length > 0 ? static_cast<float>(std::fmod(std::max(time, 0.0), length) / length) : 0.0f;
}

float ease(float t) { return t * t * (3 - 2 * t); }

Picture dragToThrow(double time, double length) {
  Picture p = card("Drag up to throw: the longer the drag, the stronger");
  const float t = phase(time, length);
  const float drag = ease(std::clamp(t / 0.45f, 0.0f, 1.0f));
  const Vec2 start{500, 330};
  const Vec2 fingerAt = start + Vec2{0, 330 * drag};
  if (t < 0.5f) {
    p.shapes.push_back(StrokedLine{.points = {start, fingerAt}, .width = 16, .colour = {1, 1, 1, 0.35f}});
    finger(p, fingerAt, true);
    virus(p, {500, 800}, 50);
  } else {
    const float fly = ease((t - 0.5f) / 0.5f);
    virus(p, {500, 800 + 60 * std::sin(fly * kPi)}, 50 - 20 * fly);
    person(p, 760, 1.1f, {0.85f, 0.4f, 0.2f, 1}, false, fly > 0.7f);
  }
  p.shapes.push_back(FilledRect{.rect = {900, 330, 40, 330 * drag}, .cornerRadius = 20, .colour = kYellow});
  return p;
}

Picture aimWithSlider(double time, double length) {
  Picture p = card("Slide to turn: aim before you throw");
  const float s = std::sin(2 * kPi * phase(time, length));
  p.shapes.push_back(FilledRect{.rect = {150, 300, 700, 40}, .cornerRadius = 20, .colour = {1, 1, 1, 0.3f}});
  const float x = 500 + 330 * s;
  p.shapes.push_back(FilledEllipse{.centre = {x, 320}, .radii = Vec2{44}, .colour = kWhite});
  finger(p, {x, 320}, true);
  const float a = kPi / 2 - s * 0.6f;
  const Vec2 base{500, 480};
  const Vec2 tip = base + Vec2{std::cos(a), std::sin(a)} * 360.0f;
  p.shapes.push_back(StrokedLine{.points = {base, tip}, .width = 26, .colour = kYellow});
  const Vec2 side{std::cos(a + kPi / 2), std::sin(a + kPi / 2)};
  const Vec2 back = tip - Vec2{std::cos(a), std::sin(a)} * 60.0f;
  p.shapes.push_back(FilledPolygon{.points = {tip + Vec2{std::cos(a), std::sin(a)} * 30.0f, back + side * 45.0f, back - side * 45.0f},
                                   .colour = kYellow});
  virus(p, base, 45);
  return p;
}

Picture masks(double time, double length, const std::string& caption) {
  Picture p = card(caption);
  const float t = phase(time, length);
  person(p, 300, 1.2f, {0.3f, 0.45f, 0.85f, 1}, true);
  person(p, 720, 1.2f, {0.85f, 0.35f, 0.35f, 1}, false, t > 0.75f);
  // The virus bounces off the masked face, then lands on the bare one.
  Vec2 at;
  if (t < 0.4f) {
    const float k = ease(t / 0.4f);
    at = {500 - 180 * k, 850 - 300 * k};
  } else {
    const float k = ease((t - 0.4f) / 0.4f);
    at = {320 + 400 * std::min(k, 1.0f), 550 + 260 * std::sin(std::min(k, 1.0f) * kPi) - 20 * k};
  }
  virus(p, at, 36);
  if (t > 0.33f && t < 0.5f) {
    p.shapes.push_back(StrokedLine{.points = {{240, 620}, {360, 740}}, .width = 18, .colour = kRed});
    p.shapes.push_back(StrokedLine{.points = {{240, 740}, {360, 620}}, .width = 18, .colour = kRed});
  }
  return p;
}

Picture hitTheVehicle(double time, double length) {
  Picture p = card("Hitting the walls or the floor loses the virus");
  const float t = phase(time, length);
  p.shapes.push_back(FilledRect{.rect = {820, 260, 80, 620}, .colour = {0.55f, 0.58f, 0.65f, 1}});
  const float k = ease(std::min(t / 0.55f, 1.0f));
  Vec2 at{180 + 600 * k, 700 - 80 * k};
  if (t > 0.55f) at = {780, 620 - 330 * ease((t - 0.55f) / 0.45f)};
  virus(p, at, 40, t > 0.55f ? Colour{0.5f, 0.55f, 0.5f, 1} : kVirus);
  if (t > 0.55f) {
    p.shapes.push_back(StrokedLine{.points = {{700, 700}, {860, 860}}, .width = 20, .colour = kRed});
    p.shapes.push_back(StrokedLine{.points = {{700, 860}, {860, 700}}, .width = 20, .colour = kRed});
  }
  return p;
}

Picture wind(double time, double length) {
  Picture p = card("Fans blow the virus sideways: aim into the wind");
  const float t = phase(time, length);
  p.shapes.push_back(FilledEllipse{.centre = {120, 620}, .radii = Vec2{90}, .colour = {0.6f, 0.62f, 0.7f, 1}});
  for (int blade = 0; blade < 3; ++blade) {
    const float a = 2 * kPi * (static_cast<float>(blade) / 3 + t * 4);
    const Vec2 d{std::cos(a), std::sin(a)};
    p.shapes.push_back(StrokedLine{.points = {Vec2{120, 620}, Vec2{120, 620} + d * 80.0f}, .width = 34, .colour = kWhite});
  }
  for (int line = 0; line < 6; ++line) {
    const float x = 240 + std::fmod(static_cast<float>(line) * 130 + t * 900, 700.0f);
    const float y = 520 + static_cast<float>(line % 3) * 100;
    p.shapes.push_back(StrokedLine{.points = {{x, y}, {x + 110, y}}, .width = 12, .colour = kAir});
  }
  virus(p, {380 + 420 * ease(t), 880 - 320 * t}, 40);
  return p;
}

Picture fumigator(double time, double length) {
  Picture p = card("The fumigator's spray kills the virus: wait for a gap");
  const float t = phase(time, length);
  p.shapes.push_back(FilledRect{.rect = {430, 900, 140, 70}, .cornerRadius = 20, .colour = {0.6f, 0.62f, 0.7f, 1}});
  const bool spraying = std::fmod(t * 2, 1.0f) < 0.55f;
  if (spraying) {
    p.shapes.push_back(FilledPolygon{.points = {{470, 900}, {530, 900}, {700, 280}, {300, 280}}, .colour = {0.85f, 0.95f, 1, 0.35f}});
    for (int drop = 0; drop < 10; ++drop) {
      const float y = 880 - std::fmod(static_cast<float>(drop) * 61 + t * 1400, 600.0f);
      const float x = 500 + (static_cast<float>(drop % 5) - 2) * (900 - y) * 0.16f;
      p.shapes.push_back(FilledEllipse{.centre = {x, y}, .radii = Vec2{10}, .colour = kWhite});
    }
  }
  virus(p, {150 + 700 * t, 600}, 36, spraying && t > 0.4f && t < 0.6f ? Colour{0.5f, 0.55f, 0.5f, 1} : kVirus);
  return p;
}

Picture walker(double time, double length, const std::string& caption, Colour uniform, bool cap) {
  Picture p = card(caption);
  const float t = phase(time, length);
  const float x = 500 + 330 * std::sin(2 * kPi * t);
  person(p, x, 1.15f, uniform, false, t > 0.8f);
  if (cap) p.shapes.push_back(FilledRect{.rect = {x - 60, 560, 120, 40}, .cornerRadius = 12, .colour = uniform});
  for (const float seat : {150.0f, 850.0f}) person(p, seat, 0.8f, {0.5f, 0.5f, 0.55f, 1}, true);
  virus(p, {500, 850}, 34);
  return p;
}

}  // namespace

engine::ClipLibrary clipCards() {
  engine::ClipLibrary clips;
  clips.add("tutorialArrastrar", dragToThrow);
  clips.add("tutorialDireccion", aimWithSlider);
  clips.add("tutorialMascaras", [](double t, double l) { return masks(t, l, "Masks stop the virus: find a bare face"); });
  clips.add("tutorialChoque", hitTheVehicle);
  clips.add("tipsMascaraBus", [](double t, double l) { return masks(t, l, "On the bus, masked riders cannot be infected"); });
  clips.add("tipsMascaraAvio", [](double t, double l) { return masks(t, l, "On the plane, go for the passengers without masks"); });
  clips.add("tipsViento", wind);
  clips.add("tipsFumigator", fumigator);
  clips.add("tipsRevisor", [](double t, double l) {
    return walker(t, l, "The inspector walks the car: catch him as he passes", {0.15f, 0.25f, 0.5f, 1}, true);
  });
  clips.add("tipsAzafata", [](double t, double l) {
    return walker(t, l, "The flight attendant walks the aisle: time your throw", {0.7f, 0.15f, 0.25f, 1}, false);
  });
  return clips;
}

}  // namespace content
