#pragma once

#include "engine/audio/sound_clip.h"

namespace engine {

struct OneShotFinish {
  float peak = 0.8f;  ///< the loudest sample afterwards, 0..1
  float fadeInSeconds = 0.001f;
  float fadeOutSeconds = 0.01f;
};

/// Readies a one-shot for playing: removes its constant part (the mean becomes 0), fades both
/// ends to exactly 0 and scales it to the peak asked for.
void finishOneShot(SoundClip& clip, const OneShotFinish& finish = {});

/// Readies a loop for playing without changing how its end joins its start: removes its mean
/// and scales it to `peak`.
void finishLoop(SoundClip& clip, float peak = 0.8f);

}  // namespace engine
