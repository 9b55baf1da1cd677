// The tutorial clips: dragging to throw, turning with the slider, masks, and the vehicle's walls.

#include "content/clips/tutorial_cards.h"

#include <cmath>
#include <numbers>

#include "content/clips/clip_beats.h"
#include "content/clips/clip_timing.h"
#include "content/clips/mask_card.h"
#include "content/palette.h"

namespace content::clips {

namespace {

using engine::Picture;
using engine::Vec2;

/// A drag up sets the force; letting go throws the virus onto a passenger, who turns green.
Picture dragToThrow(float t) {
  const Stage s = tutorialStage();
  Picture p = sideCard(s, "Drag up to throw: the longer the drag, the stronger");
  const Vec2 start{200, 860};
  const float target = 880;
  const Vec2 head = riderHead(s, target);
  // The drag, flight and landing branches below meet at these two moments. The rider's colour and
  // the infection mark also start from kArrive, so moving it keeps them in step with the landing.
  constexpr float kRelease = 0.36f, kArrive = 0.68f;
  drawRider(p, s, {.x = 520, .shirt = {0.3f, 0.45f, 0.85f, 1}, .masked = true});
  drawRider(p, s, {.x = target, .shirt = {0.88f, 0.45f, 0.2f, 1}, .infected = smooth(between(t, kArrive, kArrive + 0.06f))});

  // The force gauge fills with the drag and empties with the throw.
  const float drag = smooth(between(t, 0.04f, kRelease - 0.02f)) * (1 - between(t, kRelease, kRelease + 0.1f));
  p.shapes.push_back(engine::FilledRect{.rect = {40, 290, 36, 360}, .cornerRadius = 18, .colour = {0, 0, 0, 0.35f}});
  // The fill is pushed after its dark track so that it lies over it. `drag` reaches 1 at t = 0.34,
  // holds until the release at 0.36 and is back to 0 at 0.46; at t = 0.19 it is 0.5, which gives a
  // bar 180 high.
  p.shapes.push_back(engine::FilledRect{.rect = {40, 290, 36, 360 * drag}, .cornerRadius = 18, .colour = palette::kYellow});

  if (t < kRelease) {
    drawWaitingVirus(p, s, start, t);
    // Runs over the same span as the gauge's filling, so the finger and the bar start and finish
    // together.
    drawDrag(p, s, {190, 300}, {190, 640}, between(t, 0.04f, kRelease - 0.02f));
  } else if (t < kArrive) {
    // The finger fades where the drag ended; another point here would make it jump at the release.
    drawFinger(p, s, {190, 640}, 1 - between(t, kRelease, kRelease + 0.08f));
    drawThrownVirus(p, s, start, onHead(s, head), 200, between(t, kRelease, kArrive));
  } else {
    drawPerchedVirus(p, s, head, t);
    drawInfection(p, s, head, between(t, kArrive, kArrive + 0.25f));
  }
  return p;
}

/// Seen from above: the slider turns the aim towards a passenger, a drag throws along it.
Picture aimWithSlider(float t) {
  const Stage s = tutorialStage();
  Picture p = topCard(s, "Slide to turn: aim before you throw");
  const Vec2 start{540, 330};
  const Vec2 target{930, 830};
  constexpr float kThrow = 0.56f, kArrive = 0.8f;
  drawRiderFromAbove(p, s, {150, 630}, {0.45f, 0.62f, 0.35f, 1}, true, 0);
  drawRiderFromAbove(p, s, {310, 830}, {0.3f, 0.45f, 0.85f, 1}, true, 0);
  drawRiderFromAbove(p, s, {770, 430}, {0.6f, 0.4f, 0.7f, 1}, true, 0);
  drawRiderFromAbove(p, s, target, {0.88f, 0.45f, 0.2f, 1}, false, smooth(between(t, kArrive, kArrive + 0.06f)));

  // The slider: its handle slides right and the aim turns with it.
  const float turn = smooth(between(t, 0.06f, 0.32f));
  const float trackLeft = 290, trackRight = 790, trackY = 215;
  p.shapes.push_back(engine::StrokedLine{.points = {{trackLeft, trackY}, {trackRight, trackY}}, .width = 26, .colour = {0, 0, 0, 0.4f}});
  // 540 is the middle of the track, where the aim points straight up. The handle stops at 700,
  // short of the track's end; halfway through the turn it is at 620.
  const float handleX = 540 + 160 * turn;
  p.shapes.push_back(engine::StrokedLine{.points = {{540, trackY}, {handleX, trackY}}, .width = 26, .colour = palette::kYellow});
  p.shapes.push_back(engine::FilledEllipse{.centre = {handleX, trackY}, .radii = Vec2{34}, .colour = palette::kWhite});
  // The product fades the finger in and out again, and it is gone by 0.38, before the throwing
  // drag brings it back elsewhere.
  if (t < 0.38f) drawFinger(p, s, {handleX, trackY}, between(t, 0, 0.05f) * (1 - between(t, 0.34f, 0.38f)));

  const Vec2 toTarget = target - start;
  const float aimAngle = std::atan2(toTarget.y, toTarget.x);
  // Blends the angle rather than the direction vector, so `aim` keeps length 1 and the arrow its
  // length. It goes from 90 degrees to about 52, the angle of the offset (390, 500); halfway it is
  // about 71. The turn is over at t = 0.32, well before the throw, so the arrow already lies along
  // the straight flight to the target.
  const float angle = std::numbers::pi_v<float> / 2 + (aimAngle - std::numbers::pi_v<float> / 2) * turn;
  const Vec2 aim{std::cos(angle), std::sin(angle)};
  if (t < kThrow) {
    drawTargetRing(p, target, 90, 0.5f + 0.5f * std::sin(30 * t));
    drawArrow(p, start + aim * 70.0f, start + aim * 420.0f, 26, {1, 0.85f, 0.2f, 0.9f});
    drawWaitingVirus(p, s, start, t);
    // The drag appears at 0.38 but moves only from 0.39, so the finger rests briefly at its start.
    if (t > 0.38f) drawDrag(p, s, {400, 190}, {400, 330}, between(t, 0.39f, kThrow - 0.01f));
  } else if (t < kArrive) {
    // k also drives the size and spin: the virus is 1.5 times its radius at k = 0.5, back to its
    // own size at k = 1, and makes two full turns on the way.
    const float k = between(t, kThrow, kArrive);
    // Seen from above the arc shows as the virus growing towards its peak.
    drawVirus(p, mix(start, target, k), virusRadius(s) * (1 + 0.5f * std::sin(std::numbers::pi_v<float> * k)), 720 * k);
  } else {
    drawVirus(p, target + Vec2{0, 20}, virusRadius(s) * 0.85f);
    drawInfection(p, s, target, between(t, kArrive, kArrive + 0.2f));
  }
  return p;
}

/// A throw too strong flies into the cabin's end wall: the virus dies there and is lost.
Picture hitTheVehicle(float t) {
  const Stage s = tutorialStage();
  Picture p = sideCard(s, "Hitting the walls or the floor loses the virus");
  p.shapes.push_back(engine::FilledRect{.rect = {960, s.floorTop, 120, s.size.y - s.floorTop}, .colour = {0.55f, 0.58f, 0.65f, 1}});
  // A darker strip along the wall's near edge, pushed after the wall so that it shows on top.
  p.shapes.push_back(engine::FilledRect{.rect = {960, s.floorTop, 14, s.size.y - s.floorTop}, .colour = {0.4f, 0.42f, 0.48f, 1}});
  drawRider(p, s, {.x = 560, .shirt = {0.88f, 0.45f, 0.2f, 1}});
  const Vec2 start{190, 840};
  // The virus's centre stops 45 units short of the wall's face at x = 960, leaving room for its
  // body. The fall starts from this same point, so moving it moves both.
  const Vec2 wall{915, 900};
  const Vec2 floor{880, s.floorTop + 30};
  constexpr float kRelease = 0.3f, kHit = 0.5f;
  if (t < kRelease) {
    drawWaitingVirus(p, s, start, t);
    // This drag is 470 units long against 340 in dragToThrow, which shows the throw as too strong.
    drawDrag(p, s, {180, 290}, {180, 760}, between(t, 0.03f, kRelease - 0.02f));
  } else if (t < kHit) {
    drawFinger(p, s, {180, 760}, 1 - between(t, kRelease, kRelease + 0.08f));
    drawThrownVirus(p, s, start, wall, 60, between(t, kRelease, kHit));
  } else {
    // The virus stays on the wall for 0.05 of t after the hit, then falls until 0.75. Squaring
    // `fall` makes it gather speed: at t = 0.65 it is halfway in time but only a quarter of the
    // way down.
    const float fall = between(t, kHit + 0.05f, kHit + 0.25f);
    const Vec2 at = mix(wall, floor, fall * fall);
    drawVirus(p, at, virusRadius(s), 40 * fall, smooth(between(t, kHit, kHit + 0.08f)));
    // The cross fades in only once the fall has ended, so it appears over the virus at rest and
    // stays while the clip is held at its end.
    drawLost(p, s, at + Vec2{0, 10}, between(t, kHit + 0.25f, kHit + 0.3f));
  }
  return p;
}

}  // namespace

void addTutorialCards(engine::ClipLibrary& clips) {
  clips.add("tutorialArrastrar", [](double time, double length) { return dragToThrow(clipProgress(time, length)); });
  clips.add("tutorialDireccion", [](double time, double length) { return aimWithSlider(clipProgress(time, length)); });
  // With two digits the countdown shows 5 and then 4, each for 0.15 of the clip.
  clips.add("tutorialMascaras", [](double time, double length) {
    return maskCard(tutorialStage(), "Masks stop the virus: find a bare face", 2, clipProgress(time, length));
  });
  clips.add("tutorialChoque", [](double time, double length) { return hitTheVehicle(clipProgress(time, length)); });
}

}  // namespace content::clips
