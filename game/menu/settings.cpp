/*
 * Moves the player's settings between the preference store and the world's audio and haptics.
 * Reading turns whatever is stored into a complete, usable Settings; writing goes through the same
 * reading to find what changed, and applying hands the values on without storing them.
 */
#include "game/menu/settings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

#include "engine/media/audio_output.h"
#include "engine/media/haptics.h"
#include "game/state/pref_keys.h"

namespace game {

namespace {

/// A stored volume as 0..1, int or float; nullopt when missing or not a number.
std::optional<float> storedVolume(const engine::PrefStore& prefs, std::string_view key) {
  const std::optional<engine::PrefValue> value = prefs.get(key);
  if (!value) return std::nullopt;
  const float v = std::visit([](auto x) { return static_cast<float>(x); }, *value);
  // Must come before the clamp: std::clamp returns NaN unchanged and would turn infinity into 1.
  if (!std::isfinite(v)) return std::nullopt;
  return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

Settings readSettings(const engine::PrefStore& prefs) {
  Settings settings;
  settings.musicVolume = storedVolume(prefs, keys::kSettingMusicVolume).value_or(settings.musicVolume);
  settings.soundVolume = storedVolume(prefs, keys::kSettingSoundVolume).value_or(settings.soundVolume);
  const std::optional<engine::PrefValue> haptics = prefs.get(keys::kSettingHaptics);
  const auto* off = haptics ? std::get_if<std::int32_t>(&*haptics) : nullptr;
  settings.haptics = !(off && *off == 0);
  return settings;
}

void writeSettings(engine::PrefStore& prefs, const Settings& settings) {
  // Compares with the values as read, not the raw ones: a stored 1.7 reads as 1, so writing 1
  // leaves 1.7 in place, and a missing key stays missing while its setting is at the default.
  const Settings stored = readSettings(prefs);
  if (settings.musicVolume != stored.musicVolume) prefs.setFloat(keys::kSettingMusicVolume, settings.musicVolume);
  if (settings.soundVolume != stored.soundVolume) prefs.setFloat(keys::kSettingSoundVolume, settings.soundVolume);
  if (settings.haptics != stored.haptics) prefs.setInt(keys::kSettingHaptics, settings.haptics ? 1 : 0);
}

void applySettings(engine::World& world, const Settings& settings) {
  world.audio().setLevels({.music = settings.musicVolume, .sounds = settings.soundVolume});
  world.haptics().setOn(settings.haptics);
}

void applyStoredSettings(engine::World& world) {
  applySettings(world, readSettings(world.prefs()));
}

}  // namespace game
