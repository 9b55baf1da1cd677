#pragma once
// What the clip cards are drawn with: the cabin seen from the side or from above, the people in
// it, the virus, the player's finger and the marks of what a throw did. Every piece is drawn
// inside the card's canvas; sizes follow the stage's unit, so one drawing serves the square
// tutorial surface and the wide tips surface alike.

#include <string>

#include "engine/render/picture.h"

namespace content::clips {

enum class Cabin { Room, Bus, Plane, Metro };

/// The layout of a card: its canvas, the caption band along its bottom, the floor above it and
/// the size of a person. Heights are design units from the canvas's bottom edge.
struct Stage {
  engine::Vec2 size{1080, 1080};
  float captionTop = 170;
  float floorTop = 260;
  float unit = 1;  ///< a seated person's head is centred 305 units above the floor
  Cabin cabin = Cabin::Room;
};

Stage tutorialStage();
Stage tipStage(Cabin cabin);

/// A card seen from the side: the cabin's wall with windows, its seats, the floor, and the
/// caption. It covers the whole canvas.
engine::Picture sideCard(const Stage& stage, const std::string& caption);
/// A card seen from above: the cabin's floor with the aisle, and the caption.
engine::Picture topCard(const Stage& stage, const std::string& caption);

/// A passenger on a seat at `x`, seen from the side. `infected` runs from 0 (healthy) to 1 (green).
struct Rider {
  float x = 0;
  engine::Colour shirt{0.85f, 0.4f, 0.2f, 1};
  bool masked = false;
  float infected = 0;
};
void drawRider(engine::Picture& p, const Stage& stage, const Rider& rider);
/// Where a seated passenger's head is, and where the virus sits on it.
engine::Vec2 riderHead(const Stage& stage, float x);
engine::Vec2 onHead(const Stage& stage, engine::Vec2 head);

/// A member of staff walking the aisle, seen from the side; `stride` turns the legs (0..1 a step).
enum class Uniform { Attendant, Inspector };
struct Walker {
  float x = 0;
  Uniform uniform = Uniform::Attendant;
  float stride = 0;
  float infected = 0;
};
void drawWalker(engine::Picture& p, const Stage& stage, const Walker& walker);
engine::Vec2 walkerHead(const Stage& stage, float x);

/// A passenger seen from above: shoulders and the top of the head.
void drawRiderFromAbove(engine::Picture& p, const Stage& stage, engine::Vec2 at, engine::Colour shirt, bool masked,
                        float infected);

/// The virus, `radius` across its body, turned by `spinDegrees`; `grey` 0..1 fades it to dead grey.
void drawVirus(engine::Picture& p, engine::Vec2 at, float radius, float spinDegrees = 0, float grey = 0,
               float alpha = 1);
float virusRadius(const Stage& stage);

/// The player's finger pressing the screen at `at`.
void drawFinger(engine::Picture& p, const Stage& stage, engine::Vec2 at, float alpha = 1);
/// A drag from `from` towards `to`, k (0..1) of the way: the finger and the trail it leaves.
void drawDrag(engine::Picture& p, const Stage& stage, engine::Vec2 from, engine::Vec2 to, float k, float alpha = 1);

/// The flash of a landing at `at`, k (0..1) through it.
void drawLandingBurst(engine::Picture& p, const Stage& stage, engine::Vec2 at, float k);
/// "+1" rising from a newly infected head, k (0..1) through it.
void drawPlusOne(engine::Picture& p, const Stage& stage, engine::Vec2 head, float k);
/// The mark of a lost virus: a red cross over `at`.
void drawLost(engine::Picture& p, const Stage& stage, engine::Vec2 at, float alpha);
/// The mask countdown: its red digit over `head`, with the red of the blood overlay at the
/// canvas's edges; `beat` (0..1 through the shown second) pulses both.
void drawMaskCountdown(engine::Picture& p, const Stage& stage, engine::Vec2 head, int digit, float beat);
/// A fat arrow from `from` to `to`.
void drawArrow(engine::Picture& p, engine::Vec2 from, engine::Vec2 to, float width, engine::Colour colour);
/// A pulsing ring that marks the passenger a throw is meant for.
void drawTargetRing(engine::Picture& p, engine::Vec2 at, float radius, float pulse);
/// A dark veil over the play (not the caption) between two takes of a clip.
void drawVeil(engine::Picture& p, const Stage& stage, float alpha);

}  // namespace content::clips
