#pragma once

#include <memory>

#include "engine/audio/sound_library.h"
#include "engine/audio/openal/openal_def.h"
#include "engine/audio/voice_output.h"
#include "engine/media/audio_output.h"

namespace engine {

/// The game's audio output on an OpenAL device, holding every clip of `clips` (copied; `clips`
/// need not outlive it; more may follow through addClips). Null when no device can be opened:
/// play headlessly then.
std::unique_ptr<VoiceOutput> makeOpenAlOutput(const SoundLibrary& clips, const OpenAlDef& device = {},
                                              const VoiceOutputDef& voices = {});

}  // namespace engine
