/*
 * Finds one device that can rumble and plays both haptic effects on it. openFirst hands the opened
 * SDL handle to the new object, which closes it when destroyed. Just one of the two handles is
 * set, and rumble() picks the SDL call by it.
 */
#include "engine/platform/sdl/sdl_rumble.h"

#include <numeric>

namespace engine {

std::unique_ptr<SdlRumble> SdlRumble::openFirst() {
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* controller = SDL_GameControllerOpen(i);
    if (!controller) continue;
    if (SDL_GameControllerHasRumble(controller) == SDL_TRUE)
      return std::unique_ptr<SdlRumble>(new SdlRumble(controller, nullptr));
    // A device that opened but cannot rumble is closed before the next is tried.
    SDL_GameControllerClose(controller);
  }
  for (int i = 0; i < SDL_NumHaptics(); ++i) {
    SDL_Haptic* haptic = SDL_HapticOpen(i);
    if (!haptic) continue;
    // SDL_HapticRumblePlay works only after a successful SDL_HapticRumbleInit.
    if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
      return std::unique_ptr<SdlRumble>(new SdlRumble(nullptr, haptic));
    }
    SDL_HapticClose(haptic);
  }
  return nullptr;
}

SdlRumble::~SdlRumble() {
  if (controller_) SDL_GameControllerClose(controller_);
  if (haptic_) SDL_HapticClose(haptic_);
}

void SdlRumble::rumble(float strength, int milliseconds) {
  if (controller_) {
    // strength must lie in 0 to 1, or the level does not fit 16 bits; 0.7 gives 45874, sent to
    // both motors.
    const auto level = static_cast<Uint16>(strength * 65535.0f);
    SDL_GameControllerRumble(controller_, level, level, static_cast<Uint32>(milliseconds));
  } else if (haptic_) {
    SDL_HapticRumblePlay(haptic_, strength, static_cast<Uint32>(milliseconds));
  }
}

void SdlRumble::vibratePulse() {
  rumble(0.7f, kPulseMilliseconds);
}

void SdlRumble::vibrateRefusal() {
  const int total = std::accumulate(kRefusalPatternMilliseconds.begin(), kRefusalPatternMilliseconds.end(), 0);
  rumble(0.45f, total);
}

}  // namespace engine
