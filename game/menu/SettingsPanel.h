#pragma once
// The settings panel of the title screen: the music's level, the level of every other sound and
// vibration on or off. A change is written to the store (game/menu/settings.h) and reaches the
// world's sound and vibration at once; opening the panel writes nothing. Each visit to the menu
// hands the stored settings to the world again. The scene supplies
// every reference before the creation call runs and starts with the panel hidden.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace game {

class SettingsPanel : public engine::Behaviour {
 public:
  /// The caption of the vibration button, by setting.
  static constexpr const char* kHapticsOn = "VIBRATION: ON";
  static constexpr const char* kHapticsOff = "VIBRATION: OFF";

  engine::Handle<engine::Button> btnSettings;       ///< title screen: opens the panel
  engine::Handle<engine::Image> settingsPanel;      ///< the panel; it keeps taps off the title screen
  engine::Handle<engine::Slider> musicVolume;       ///< 0..1
  engine::Handle<engine::Slider> soundVolume;       ///< 0..1
  engine::Handle<engine::Button> btnHaptics;        ///< switches vibration
  engine::Handle<engine::Text> hapticsCaption;      ///< on the vibration button
  engine::Handle<engine::Button> btnCloseSettings;  ///< closes the panel
  /// The press sound (a clip name).
  std::string soBoton;

  void open();
  void close();
  void toggleHaptics();

 protected:
  void onCreate() override;

 private:
  void press();
  void showStored();
};

}  // namespace game
