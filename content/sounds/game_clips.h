#pragma once
// Every sound of the two scenes, made in code. Clips are named by the scenes' own field names.

#include <span>
#include <string_view>

#include "engine/audio/sound_library.h"
#include "engine/audio/sound_clip.h"

namespace content {

enum class ClipUse {
  OneShot,  ///< played once; starts and ends in silence
  Loop,     ///< music: its end runs on into its start
};

struct GameClip {
  std::string_view name;
  ClipUse use;
  engine::SoundClip (*make)();  ///< the same clip every call
};

/// The recipes of every clip of both scenes, in no particular order.
std::span<const GameClip> gameClips();

/// Every clip of both scenes, made now: about 0.13 s of work in an optimised build, most of it
/// the two tunes. Plain data, so it may be made on another thread.
engine::SoundLibrary gameSoundLibrary();
/// Only the clips of one use: the one-shots alone take about 0.04 s.
engine::SoundLibrary gameSoundLibrary(ClipUse use);

}  // namespace content
