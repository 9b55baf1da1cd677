#pragma once
// The beats the clips share: a virus waiting to be thrown, a throw in flight, a landing that
// infects. Each draws one moment of its beat.

#include "content/clips/clip_kit.h"

namespace content::clips {

/// The virus hovering where a throw starts, at clip progress t.
void drawWaitingVirus(engine::Picture& p, const Stage& s, engine::Vec2 at, float t);
/// The virus sitting on a head (riding it), at clip progress t.
void drawPerchedVirus(engine::Picture& p, const Stage& s, engine::Vec2 head, float t);
/// The virus k (0..1) through a throw from `from` to `to`.
void drawThrownVirus(engine::Picture& p, const Stage& s, engine::Vec2 from, engine::Vec2 to, float rise, float k);
/// What a landing that infects shows after it: the flash and the "+1"; k runs from the landing on.
void drawInfection(engine::Picture& p, const Stage& s, engine::Vec2 head, float k);

}  // namespace content::clips
