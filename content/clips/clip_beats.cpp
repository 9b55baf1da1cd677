/*
 * Places the clip kit's virus, burst and "+1" for one moment of a clip, from the stage and the
 * progress alone, with no state kept between frames.
 */
#include "content/clips/clip_beats.h"

#include <cmath>
#include <numbers>

#include "content/clips/clip_timing.h"

namespace content::clips {

namespace {
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
}

// Three whole bobs as t runs from 0 to 1, so the virus ends at the height where it began.
void drawWaitingVirus(engine::Picture& p, const Stage& s, engine::Vec2 at, float t) {
  drawVirus(p, at + engine::Vec2{0, 8 * s.unit * std::sin(kTwoPi * 3 * t)}, virusRadius(s));
}

void drawPerchedVirus(engine::Picture& p, const Stage& s, engine::Vec2 head, float t) {
  const engine::Vec2 on = onHead(s, head);
  drawVirus(p, on + engine::Vec2{18 * s.unit * std::sin(kTwoPi * 2 * t), 0}, virusRadius(s) * 0.85f);
}

void drawThrownVirus(engine::Picture& p, const Stage& s, engine::Vec2 from, engine::Vec2 to, float rise, float k) {
  drawVirus(p, throwArc(from, to, rise, k), virusRadius(s), 720 * k);
}

void drawInfection(engine::Picture& p, const Stage& s, engine::Vec2 head, float k) {
  drawLandingBurst(p, s, head, between(k, 0, 0.5f));
  drawPlusOne(p, s, head, between(k, 0.1f, 1));
}

}  // namespace content::clips
