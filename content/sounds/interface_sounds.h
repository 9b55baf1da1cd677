#pragma once
// The sounds of pressing things: buttons, refusals, the skin shop.

#include "engine/audio/sound_clip.h"

namespace content {

/// A soft wooden tock for a button press (under 0.1 s).
engine::SoundClip buttonClick();
/// Two short low buzzes, the second lower: "not possible".
engine::SoundClip refusalBuzz();
/// A quick swish and a rising two-note blip for changing skin.
engine::SoundClip skinSwitch();
/// A soft boom under a burst of high sparkles for unlocking a skin.
engine::SoundClip unlockSparkle();

}  // namespace content
