/*
 * Draws one frame of a two-throw clip from t alone, so a moment can be drawn without the ones
 * before it. The riders go down first, then the countdown while the virus sits on the masked head,
 * then the finger and virus for the phase that t falls in. Positions across the card are fractions
 * of its width, which lets both stages share the code.
 */
#include "content/clips/mask_card.h"

#include "content/clips/clip_beats.h"
#include "content/clips/clip_timing.h"

namespace content::clips {

engine::Picture maskCard(const Stage& s, const std::string& caption, int digits, float t) {
  engine::Picture p = sideCard(s, caption);
  const float u = s.unit;
  const float w = s.size.x;
  const float masked = 0.5f * w, bare = 0.83f * w;
  const engine::Vec2 start{0.1f * w, s.floorTop + 600 * u};
  const engine::Vec2 perch = riderHead(s, masked), target = riderHead(s, bare);

  constexpr float kLand = 0.32f, kLeave = 0.62f, kArrive = 0.78f;
  const float infected = smooth(between(t, kArrive, kArrive + 0.06f));
  drawRider(p, s, {.x = 0.27f * w, .shirt = {0.45f, 0.62f, 0.35f, 1}, .masked = true});
  drawRider(p, s, {.x = masked, .shirt = {0.3f, 0.45f, 0.85f, 1}, .masked = true});
  drawRider(p, s, {.x = bare, .shirt = {0.88f, 0.36f, 0.32f, 1}, .infected = infected});

  if (t >= kLand && t < kLeave) {
    // The stay is cut into `digits` equal parts, so `digits` must be above zero. With 3, each part
    // lasts 0.1 of t; at t = 0.45 `into` is 1.3, which shows 4 with the beat at 0.3.
    const float second = (kLeave - kLand) / static_cast<float>(digits);
    const float into = (t - kLand) / second;
    const int shown = static_cast<int>(into);
    drawMaskCountdown(p, s, perch, 5 - shown, into - static_cast<float>(shown));
  }

  const engine::Vec2 fingerFrom{0.11f * w, s.floorTop + 40 * u}, fingerTo{0.11f * w, s.floorTop + 300 * u};
  if (t < kLand) {
    if (t < 0.17f) {
      drawWaitingVirus(p, s, start, t);
      drawDrag(p, s, fingerFrom, fingerTo, between(t, 0.03f, 0.16f));
    } else {
      drawThrownVirus(p, s, start, onHead(s, perch), 120 * u, between(t, 0.17f, kLand));
    }
  } else if (t < kLeave) {
    drawPerchedVirus(p, s, perch, t);
    if (t >= 0.5f) drawDrag(p, s, fingerFrom, fingerTo, between(t, 0.51f, 0.61f));
  } else if (t < kArrive) {
    drawThrownVirus(p, s, onHead(s, perch), onHead(s, target), 140 * u, between(t, kLeave, kArrive));
  } else {
    drawPerchedVirus(p, s, target, t);
    drawInfection(p, s, target, between(t, kArrive, kArrive + 0.2f));
  }
  return p;
}

}  // namespace content::clips
