/*
 * Tells whether a key is saved progress, first by exact match with the fixed keys, then as a known
 * word followed by nothing but decimal digits.
 */
#include "game/state/pref_keys.h"

namespace game::keys {

bool isSavedProgress(std::string_view key) {
  for (std::string_view fixed : {kMapa, kLevel, kTotalEstrellas, kLvlBus, kLvlMetro, kLvlAvio, kGuardarBicho, kBicho,
                                 kTutorial, kSettingMusicVolume, kSettingSoundVolume, kSettingHaptics}) {
    if (key == fixed) return true;
  }
  for (std::string_view prefix : {"controlLevelEstrella", "controlLevel", "bichoComprado"}) {
    // The strict > refuses a bare "controlLevel", whose empty rest would otherwise pass as all
    // digits.
    if (key.size() > prefix.size() && key.starts_with(prefix)) {
      bool digits = true;
      for (char c : key.substr(prefix.size())) digits = digits && c >= '0' && c <= '9';
      if (digits) return true;
    }
  }
  return false;
}

}  // namespace game::keys
