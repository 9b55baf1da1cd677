#pragma once
// The player's settings as the store keeps them (game/state/pref_keys.h) and as the world's
// sound and vibration take them.

#include "engine/core/world.h"
#include "engine/prefs/pref_store.h"

namespace game {

struct Settings {
  float musicVolume = 1;  ///< 0..1
  float soundVolume = 1;  ///< 0..1
  bool haptics = true;
};

/// The stored settings; a missing or unreadable one is its default, a volume is clamped to 0..1,
/// and vibration is off only for the int 0.
Settings readSettings(const engine::PrefStore& prefs);
/// Writes every setting that differs from what is stored (a stored default is kept).
void writeSettings(engine::PrefStore& prefs, const Settings& settings);
/// Hands `settings` to the world's audio output (its levels) and haptics (on or off).
void applySettings(engine::World& world, const Settings& settings);
/// applySettings() with the stored settings.
void applyStoredSettings(engine::World& world);

}  // namespace game
