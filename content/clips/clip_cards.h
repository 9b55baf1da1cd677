#pragma once
// The tutorial and tip clips as animated cards: each plays one mechanic of the game from the
// throw to its result, drawn on a canvas of the proportions of the surface that shows it.

#include "engine/core/math.h"
#include "engine/render/picture_library.h"

namespace content {

/// The design canvas of the tutorial clips: the square surface of the level screen.
inline const engine::Vec2 kTutorialClipSize{1080, 1080};
/// The design canvas of the tip clips: the 16:9 surface of the menu's tips panels.
inline const engine::Vec2 kTipClipSize{960, 540};

/// Every tutorial and tip clip, by clip name.
engine::ClipLibrary clipCards();

}  // namespace content
