/*
 * One table ties each clip's name to its use and to the function that synthesises it. Both library
 * builders walk that table and render clips as they go, so a new row is enough to put a clip in
 * the full library and in the one for its use.
 */
#include "content/sounds/game_clips.h"

#include <array>
#include <string>

#include "content/sounds/interface_sounds.h"
#include "content/sounds/play_sounds.h"
#include "content/sounds/tunes.h"

namespace content {
namespace {

// The rows hold function pointers, not samples, so the table itself costs no synthesis.
constexpr std::array kClips{
    GameClip{"soBoton", ClipUse::OneShot, buttonClick},
    GameClip{"soBotoBloqueado", ClipUse::OneShot, refusalBuzz},
    GameClip{"soGiro", ClipUse::OneShot, skinSwitch},
    GameClip{"soBoom", ClipUse::OneShot, unlockSparkle},
    GameClip{"soTirar", ClipUse::OneShot, launchWhoosh},
    GameClip{"soInfectado", ClipUse::OneShot, infectionPop},
    GameClip{"soTos", ClipUse::OneShot, cough},
    GameClip{"soTikTak", ClipUse::OneShot, tickTock},
    GameClip{"soTresEstrllas", ClipUse::OneShot, threeStars},
    GameClip{"soMuerte", ClipUse::OneShot, levelLost},
    GameClip{"soLoading", ClipUse::Loop, loadingLoop},
    GameClip{"soFondo", ClipUse::Loop, backgroundTune},
    GameClip{"soTutorial", ClipUse::Loop, tutorialTune},
};

}  // namespace

std::span<const GameClip> gameClips() {
  // The table has static storage, so the returned span stays valid for the whole run.
  return kClips;
}

engine::SoundLibrary gameSoundLibrary() {
  engine::SoundLibrary library;
  for (const GameClip& clip : kClips) library.add(std::string(clip.name), clip.make());
  return library;
}

engine::SoundLibrary gameSoundLibrary(ClipUse use) {
  engine::SoundLibrary library;
  for (const GameClip& clip : kClips) {
    // The use is tested before make() is called, so clips left out are not rendered.
    if (clip.use == use) library.add(std::string(clip.name), clip.make());
  }
  return library;
}

}  // namespace content
