#pragma once

#include <SDL.h>

#include <memory>

#include "engine/media/haptics.h"

namespace engine {

/// Haptics through SDL's rumble: a game controller that rumbles, else the first haptic device
/// that does. SDL's haptic and game controller parts must be initialised. Main thread only.
class SdlRumble final : public Haptics {
 public:
  /// A rumble on the first device that has one, or nullptr when none does.
  static std::unique_ptr<SdlRumble> openFirst();
  ~SdlRumble() override;
  SdlRumble(const SdlRumble&) = delete;
  SdlRumble& operator=(const SdlRumble&) = delete;

 protected:
  void vibratePulse() override;
  /// The double tick is played as one short, lighter buzz: SDL's rumble takes no patterns.
  void vibrateRefusal() override;

 private:
  SdlRumble(SDL_GameController* controller, SDL_Haptic* haptic) : controller_(controller), haptic_(haptic) {}
  void rumble(float strength, int milliseconds);

  SDL_GameController* controller_;
  SDL_Haptic* haptic_;
};

}  // namespace engine
