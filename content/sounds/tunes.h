#pragma once
// The music: loops whose end runs on into their start.

#include "engine/audio/sound_clip.h"

namespace content {

/// A cheerful bouncy loop in C major: eight bars at 120 beats a minute (16 s).
engine::SoundClip backgroundTune();
/// A calm music-box loop in F major for the tutorial videos: eight bars at 100 beats a minute (19.2 s).
engine::SoundClip tutorialTune();
/// A light marimba figure that turns while a level loads: one bar at 120 beats a minute (2 s).
engine::SoundClip loadingLoop();

}  // namespace content
