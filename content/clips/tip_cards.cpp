// The tip clips: masks on the bus and on the plane, the wind of the fans, the fumigator's spray,
// the metro's ticket inspector and the plane's flight attendant.

#include "content/clips/tip_cards.h"

#include <cmath>
#include <numbers>

#include "content/clips/clip_beats.h"
#include "content/clips/clip_timing.h"
#include "content/clips/mask_card.h"
#include "content/palette.h"

namespace content::clips {

namespace {

using engine::Colour;
using engine::Picture;
using engine::Vec2;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr Colour kAir{0.85f, 0.95f, 1, 0.75f};

/// Seen from above: a fan blows across the cabin. The aim turns into the wind, and the wind
/// bends the throw back onto the passenger, who turns green.
Picture wind(float t) {
  const Stage s = tipStage(Cabin::Bus);
  const float u = s.unit;
  Picture p = topCard(s, "Fans blow the virus sideways: aim into the wind");
  const Vec2 start{480, 155};
  const Vec2 target{606, 433};
  constexpr float kThrow = 0.36f, kArrive = 0.72f;
  const float bandLow = 250, bandHigh = 380;
  drawRiderFromAbove(p, s, {354, 433}, {0.3f, 0.45f, 0.85f, 1}, true, 0);
  drawRiderFromAbove(p, s, {694, 213}, {0.6f, 0.4f, 0.7f, 1}, true, 0);
  drawRiderFromAbove(p, s, target, {0.88f, 0.45f, 0.2f, 1}, false, smooth(between(t, kArrive, kArrive + 0.05f)));

  // The fan on the left wall and the air it drives to the right across the band.
  const Vec2 fan{52, (bandLow + bandHigh) / 2};
  p.shapes.push_back(engine::FilledEllipse{.centre = fan, .radii = Vec2{44}, .colour = {0.6f, 0.62f, 0.7f, 1}});
  for (int blade = 0; blade < 3; ++blade) {
    const float a = 2 * kPi * (static_cast<float>(blade) / 3 + t * 12);
    p.shapes.push_back(engine::StrokedLine{.points = {fan, fan + Vec2{std::cos(a), std::sin(a)} * 38.0f}, .width = 16, .colour = palette::kWhite});
  }
  p.shapes.push_back(engine::FilledRect{.rect = {96, bandLow, 824, bandHigh - bandLow}, .cornerRadius = 20, .colour = {0.8f, 0.92f, 1, 0.14f}});
  for (int line = 0; line < 9; ++line) {
    const float x = 110 + std::fmod(static_cast<float>(line) * 97 + t * 2400, 720.0f);
    const float y = bandLow + 22 + static_cast<float>(line % 3) * 42;
    p.shapes.push_back(engine::StrokedLine{.points = {{x, y}, {x + 70, y}}, .width = 7, .colour = kAir});
    p.shapes.push_back(engine::FilledPolygon{.points = {{x + 84, y}, {x + 68, y + 9}, {x + 68, y - 9}}, .colour = kAir});
  }

  // Where a throw goes at k: up the aim (into the wind), pushed right while in the band.
  auto flight = [&](float k) {
    const float y = start.y + (target.y - start.y) * k;
    const float inBand = between(y, bandLow, bandHigh);
    return Vec2{start.x - 300 * k + 426 * smooth(inBand), y};
  };
  const float turn = smooth(between(t, 0.06f, 0.26f));
  const Vec2 sliderCentre{770, 130};
  p.shapes.push_back(engine::StrokedLine{.points = {sliderCentre - Vec2{130, 0}, sliderCentre + Vec2{130, 0}}, .width = 14, .colour = {0, 0, 0, 0.4f}});
  const Vec2 handle = sliderCentre - Vec2{70 * turn, 0};
  p.shapes.push_back(engine::StrokedLine{.points = {sliderCentre, handle}, .width = 14, .colour = palette::kYellow});
  p.shapes.push_back(engine::FilledEllipse{.centre = handle, .radii = Vec2{18}, .colour = palette::kWhite});
  if (t < 0.3f) drawFinger(p, s, handle, between(t, 0, 0.04f) * (1 - between(t, 0.27f, 0.3f)));

  if (t < kThrow) {
    // The aim turns from straight at the passenger to the way the throw leaves: into the wind.
    const Vec2 straight = target - start;
    const Vec2 upwind = flight(0.2f) - start;
    const Vec2 aim = mix(straight / std::sqrt(straight.x * straight.x + straight.y * straight.y),
                         upwind / std::sqrt(upwind.x * upwind.x + upwind.y * upwind.y), turn);
    const Vec2 towards = start + aim * 150.0f;
    drawTargetRing(p, target, 50, 0.5f + 0.5f * std::sin(30 * t));
    drawArrow(p, start + aim * 40.0f, towards, 14, {1, 0.85f, 0.2f, 0.9f});
    drawWaitingVirus(p, s, start, t);
    if (t > 0.28f) drawDrag(p, s, {300, 125}, {300, 215}, between(t, 0.28f, kThrow - 0.01f));
  } else if (t < kArrive) {
    const float k = between(t, kThrow, kArrive);
    for (int dot = 1; dot <= 12; ++dot) {
      const float back = k * static_cast<float>(dot) / 12;
      p.shapes.push_back(engine::FilledEllipse{.centre = flight(back), .radii = Vec2{4}, .colour = {1, 1, 1, 0.6f}});
    }
    drawVirus(p, flight(k), virusRadius(s) * (1 + 0.45f * std::sin(kPi * k)), 720 * k);
  } else {
    for (int dot = 1; dot <= 12; ++dot) {
      p.shapes.push_back(engine::FilledEllipse{.centre = flight(static_cast<float>(dot) / 12), .radii = Vec2{4},
                                               .colour = {1, 1, 1, 0.6f * (1 - between(t, kArrive, 0.9f))}});
    }
    drawVirus(p, target + Vec2{0, 12}, virusRadius(s) * 0.85f);
    drawInfection(p, s, target + Vec2{0, -30 * u}, between(t, kArrive, kArrive + 0.18f));
  }
  return p;
}

/// A throw into the fumigator's spray stops there: the virus dies and is lost. The next take
/// waits for the spray to stop and throws through the gap onto the passenger beyond.
Picture fumigator(float t) {
  const Stage s = tipStage(Cabin::Metro);
  const float u = s.unit;
  Picture p = sideCard(s, "The fumigator's spray kills the virus: wait for a gap");
  const Vec2 start{100, 442};
  const float targetX = 830;
  const Vec2 head = riderHead(s, targetX);
  constexpr float kRelease1 = 0.15f, kStopped = 0.27f, kRelease2 = 0.64f, kArrive = 0.8f;
  drawRider(p, s, {.x = 250, .shirt = {0.45f, 0.62f, 0.35f, 1}, .masked = true});
  drawRider(p, s, {.x = 650, .shirt = {0.3f, 0.45f, 0.85f, 1}, .masked = true});
  drawRider(p, s, {.x = targetX, .shirt = {0.88f, 0.45f, 0.2f, 1}, .infected = smooth(between(t, kArrive, kArrive + 0.05f))});

  // The nozzle hangs from the ceiling; its spray is on, then off (the gap), then on again.
  const Vec2 nozzle{450, 505};
  p.shapes.push_back(engine::FilledRect{.rect = {nozzle.x - 40, nozzle.y, 80, 35}, .cornerRadius = 8, .colour = {0.55f, 0.57f, 0.62f, 1}});
  p.shapes.push_back(engine::FilledRect{.rect = {nozzle.x - 14, nozzle.y - 16, 28, 18}, .colour = palette::kDarkGrey});
  const float spray = (1 - between(t, 0.5f, 0.54f)) + between(t, 0.9f, 0.94f);
  if (spray > 0) {
    const float bottom = s.floorTop;
    p.shapes.push_back(engine::FilledPolygon{.points = {{nozzle.x - 14, nozzle.y - 16}, {nozzle.x + 14, nozzle.y - 16}, {nozzle.x + 120, bottom}, {nozzle.x - 120, bottom}},
                                             .colour = {0.85f, 0.95f, 0.9f, 0.4f * spray}});
    for (int drop = 0; drop < 18; ++drop) {
      const float fall = std::fmod(static_cast<float>(drop) * 0.37f + t * 9, 1.0f);
      const float y = nozzle.y - 16 - fall * (nozzle.y - 16 - bottom);
      const float spread = (static_cast<float>(drop % 6) - 2.5f) / 2.5f;
      p.shapes.push_back(engine::FilledEllipse{.centre = {nozzle.x + spread * 106 * fall, y}, .radii = Vec2{5},
                                               .colour = {1, 1, 1, 0.8f * spray}});
    }
  }

  const Vec2 fingerFrom{100, 130}, fingerTo{100, 300};
  const Vec2 intoSpray{nozzle.x - 60, 400};
  if (t < kRelease1) {
    drawWaitingVirus(p, s, start, t);
    drawDrag(p, s, fingerFrom, fingerTo, between(t, 0.03f, kRelease1 - 0.01f));
  } else if (t < kStopped) {
    drawFinger(p, s, fingerTo, 1 - between(t, kRelease1, kRelease1 + 0.04f));
    drawThrownVirus(p, s, start, intoSpray, 40 * u, between(t, kRelease1, kStopped));
  } else if (t < 0.46f) {
    // Caught in the spray: it shakes, dies grey and drops to the floor.
    const float die = between(t, kStopped, kStopped + 0.07f);
    const float drop = between(t, kStopped + 0.07f, 0.4f);
    const float shake = (1 - drop) * 6 * std::sin(t * 400);
    const Vec2 at = mix(intoSpray, Vec2{intoSpray.x, s.floorTop + 20}, drop * drop) + Vec2{shake, 0};
    drawVirus(p, at, virusRadius(s) * (1 - 0.2f * die), 0, smooth(die), 1 - between(t, 0.42f, 0.46f));
    drawLost(p, s, intoSpray, between(t, kStopped + 0.02f, kStopped + 0.05f) * (1 - between(t, 0.42f, 0.46f)));
  } else if (t < kRelease2) {
    drawWaitingVirus(p, s, start, t);
    drawDrag(p, s, fingerFrom, fingerTo, between(t, 0.55f, kRelease2 - 0.01f), between(t, 0.53f, 0.56f));
  } else if (t < kArrive) {
    drawFinger(p, s, fingerTo, 1 - between(t, kRelease2, kRelease2 + 0.04f));
    drawThrownVirus(p, s, start, onHead(s, head), 50 * u, between(t, kRelease2, kArrive));
  } else {
    drawPerchedVirus(p, s, head, t);
    drawInfection(p, s, head, between(t, kArrive, kArrive + 0.16f));
  }
  // Between the two takes the picture dips to dark.
  drawVeil(p, s, 0.7f * (between(t, 0.44f, 0.47f) - between(t, 0.48f, 0.51f)));
  return p;
}

/// The inspector walks the car; a throw that leads him lands on his head as he passes, he turns
/// green and carries the virus on.
Picture inspector(float t) {
  const Stage s = tipStage(Cabin::Metro);
  Picture p = sideCard(s, "The inspector walks the car: land on his head as he passes");
  drawRider(p, s, {.x = 330, .shirt = {0.45f, 0.62f, 0.35f, 1}, .masked = true});
  drawRider(p, s, {.x = 600, .shirt = {0.6f, 0.4f, 0.7f, 1}, .masked = true});
  drawRider(p, s, {.x = 860, .shirt = {0.3f, 0.45f, 0.85f, 1}, .masked = true});
  constexpr float kRelease = 0.26f, kArrive = 0.44f;
  auto walkerX = [](float at) { return 860 - 560 * at; };
  const float x = walkerX(t);
  const Vec2 start{110, 470};
  drawWalker(p, s, {.x = x, .uniform = Uniform::Inspector, .stride = t * 9, .infected = smooth(between(t, kArrive, kArrive + 0.05f))});
  const Vec2 head = walkerHead(s, x);
  if (t < kRelease) {
    drawWaitingVirus(p, s, start, t);
    drawDrag(p, s, {110, 140}, {110, 320}, between(t, 0.12f, kRelease - 0.01f));
  } else if (t < kArrive) {
    drawFinger(p, s, {110, 320}, 1 - between(t, kRelease, kRelease + 0.04f));
    drawThrownVirus(p, s, start, onHead(s, walkerHead(s, walkerX(kArrive))), 40 * s.unit, between(t, kRelease, kArrive));
  } else {
    drawPerchedVirus(p, s, head, t);
    drawInfection(p, s, head, between(t, kArrive, kArrive + 0.18f));
  }
  return p;
}

/// A throw lands on the attendant: she turns green and carries the virus down the aisle; a
/// throw from her infects a passenger, and the staff stand still until it lands.
Picture attendant(float t) {
  const Stage s = tipStage(Cabin::Plane);
  Picture p = sideCard(s, "Land on the flight attendant, ride along, then throw from her");
  constexpr float kRelease1 = 0.2f, kArrive1 = 0.33f, kRelease2 = 0.66f, kArrive2 = 0.8f;
  // She walks left, stands still from the throw off her to its landing, then walks on.
  auto walkerX = [&](float at) {
    if (at < kRelease2) return 800 - 440 * at / kRelease2;
    if (at < kArrive2) return 360.0f;
    return 360 - 250 * (at - kArrive2);
  };
  const float targetX = 130;
  const Vec2 target = riderHead(s, targetX);
  drawRider(p, s, {.x = targetX, .shirt = {0.88f, 0.45f, 0.2f, 1}, .infected = smooth(between(t, kArrive2, kArrive2 + 0.05f))});
  drawRider(p, s, {.x = 330, .shirt = {0.45f, 0.62f, 0.35f, 1}, .masked = true});
  drawRider(p, s, {.x = 570, .shirt = {0.6f, 0.4f, 0.7f, 1}, .masked = true});
  drawRider(p, s, {.x = 860, .shirt = {0.3f, 0.45f, 0.85f, 1}, .masked = true});
  const float x = walkerX(t);
  const float walked = t < kRelease2 ? t : (t < kArrive2 ? kRelease2 : t - (kArrive2 - kRelease2));
  drawWalker(p, s, {.x = x, .uniform = Uniform::Attendant, .stride = walked * 9,
                    .infected = smooth(between(t, kArrive1, kArrive1 + 0.05f))});
  const Vec2 head = walkerHead(s, x);
  const Vec2 start{860, 480};
  const Vec2 fingerFrom{920, 130}, fingerTo{920, 300};
  if (t < kRelease1) {
    drawWaitingVirus(p, s, start, t);
    drawDrag(p, s, fingerFrom, fingerTo, between(t, 0.08f, kRelease1 - 0.01f));
  } else if (t < kArrive1) {
    drawFinger(p, s, fingerTo, 1 - between(t, kRelease1, kRelease1 + 0.04f));
    drawThrownVirus(p, s, start, onHead(s, walkerHead(s, walkerX(kArrive1))), 30 * s.unit, between(t, kRelease1, kArrive1));
  } else if (t < kRelease2) {
    drawPerchedVirus(p, s, head, t);
    drawInfection(p, s, head, between(t, kArrive1, kArrive1 + 0.16f));
    if (t > 0.56f) drawDrag(p, s, fingerFrom, fingerTo, between(t, 0.57f, kRelease2 - 0.01f));
  } else if (t < kArrive2) {
    drawFinger(p, s, fingerTo, 1 - between(t, kRelease2, kRelease2 + 0.04f));
    drawThrownVirus(p, s, onHead(s, head), onHead(s, target), 90 * s.unit, between(t, kRelease2, kArrive2));
  } else {
    drawPerchedVirus(p, s, target, t);
    drawInfection(p, s, target, between(t, kArrive2, kArrive2 + 0.16f));
  }
  return p;
}

}  // namespace

void addTipCards(engine::ClipLibrary& clips) {
  clips.add("tipsMascaraBus", [](double time, double length) {
    return maskCard(tipStage(Cabin::Bus), "On the bus, masked riders cannot be infected", 3, clipProgress(time, length));
  });
  clips.add("tipsMascaraAvio", [](double time, double length) {
    return maskCard(tipStage(Cabin::Plane), "On the plane, go for the passengers without masks", 3,
                    clipProgress(time, length));
  });
  clips.add("tipsViento", [](double time, double length) { return wind(clipProgress(time, length)); });
  clips.add("tipsFumigator", [](double time, double length) { return fumigator(clipProgress(time, length)); });
  clips.add("tipsRevisor", [](double time, double length) { return inspector(clipProgress(time, length)); });
  clips.add("tipsAzafata", [](double time, double length) { return attendant(clipProgress(time, length)); });
}

}  // namespace content::clips
