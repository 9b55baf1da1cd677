#pragma once
// The sounds of a level: the throw, infections, the mask countdown and the end of the level.

#include "engine/audio/sound_clip.h"

namespace content {

/// A springy boing riding a rising whoosh: the virus is thrown.
engine::SoundClip launchWhoosh();
/// A wet pop with a squelch and a little bubble: a passenger is infected.
engine::SoundClip infectionPop();
/// Two coughs, the second softer.
engine::SoundClip cough();
/// A clock's tick-tock, twice.
engine::SoundClip tickTock();
/// A bright rising arpeggio that rings out: the third star.
engine::SoundClip threeStars();
/// Three falling notes and a long wobbling last one: the level is over.
engine::SoundClip levelLost();

}  // namespace content
