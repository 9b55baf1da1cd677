/*
 * Connects the settings widgets to the preference store and to the world's sound and vibration.
 * onCreate() wires the buttons, applies what is stored and then lets the sliders write. The store
 * is the only state: each handler reads the settings afresh, changes one field and writes them
 * back, so the panel keeps no copy that could go stale.
 */
#include "game/menu/SettingsPanel.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/media/audio_output.h"
#include "engine/media/haptics.h"
#include "game/menu/settings.h"

namespace game {

void SettingsPanel::onCreate() {
  auto wire = [this](const engine::Handle<engine::Button>& button, void (SettingsPanel::*handler)()) {
    if (button) button->addClickListener([this, handler] { (this->*handler)(); });
  };
  wire(btnSettings, &SettingsPanel::open);
  wire(btnCloseSettings, &SettingsPanel::close);
  wire(btnHaptics, &SettingsPanel::toggleHaptics);
  applyStoredSettings(world());
  showStored();
  auto follow = [this](const engine::Handle<engine::Slider>& slider, float Settings::*volume) {
    if (!slider) return;
    slider->addValueChangedListener([this, volume](float value) {
      // Reads the whole record first, so that moving one slider keeps the other volume and the
      // vibration setting as stored.
      Settings settings = readSettings(world().prefs());
      settings.*volume = value;
      writeSettings(world().prefs(), settings);
      // Applies what the store gives back, not the raw slider value, so the sound heard matches
      // what a later visit will read.
      applySettings(world(), readSettings(world().prefs()));
    });
  };
  follow(musicVolume, &Settings::musicVolume);
  follow(soundVolume, &Settings::soundVolume);
}

void SettingsPanel::showStored() {
  const Settings settings = readSettings(world().prefs());
  // Setting the sliders silently keeps the listeners from onCreate() out of it; a notifying call
  // would write to the store just because the panel was shown.
  if (musicVolume) musicVolume->setValueWithoutNotify(settings.musicVolume);
  if (soundVolume) soundVolume->setValueWithoutNotify(settings.soundVolume);
  if (hapticsCaption) hapticsCaption->text = settings.haptics ? kHapticsOn : kHapticsOff;
}

void SettingsPanel::press() {
  world().haptics().pulse();
  world().audio().playOneShot(soBoton, object().transform().position(), 0.5f);
}

void SettingsPanel::open() {
  press();
  // Refreshes the widgets before the panel becomes visible, so old values do not show.
  showStored();
  if (settingsPanel) settingsPanel->object().setActive(true);
}

void SettingsPanel::close() {
  press();
  if (settingsPanel) settingsPanel->object().setActive(false);
}

void SettingsPanel::toggleHaptics() {
  Settings settings = readSettings(world().prefs());
  settings.haptics = !settings.haptics;
  writeSettings(world().prefs(), settings);
  applySettings(world(), settings);
  if (hapticsCaption) hapticsCaption->text = settings.haptics ? kHapticsOn : kHapticsOff;
  press();  // after the switch: turned on, the pulse says so
}

}  // namespace game
