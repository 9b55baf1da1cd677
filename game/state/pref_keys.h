#pragma once
// The keys of the preference store the game uses: saved progress, the player's settings, the
// level flags the scripts of the game scene talk through, and the hand-over values. Composed keys are a fixed word
// followed by decimal numbers with nothing between them.

#include <cstdint>
#include <string>
#include <string_view>

namespace game::keys {

// Saved progress.
inline constexpr std::string_view kMapa = "Mapa";
inline constexpr std::string_view kLevel = "Level";
inline constexpr std::string_view kTotalEstrellas = "TotalEstrellas";
inline constexpr std::string_view kLvlBus = "lvlBus";
inline constexpr std::string_view kLvlMetro = "lvlMetro";
inline constexpr std::string_view kLvlAvio = "lvlAvio";
inline constexpr std::string_view kGuardarBicho = "GuardarBicho";
inline constexpr std::string_view kBicho = "Bicho";
inline constexpr std::string_view kTutorial = "Tutorial";

// The player's settings, kept with saved progress. None is stored until the player changes it;
// a missing one reads as its default.
/// float 0..1, the music's level; missing: 1.
inline constexpr std::string_view kSettingMusicVolume = "settingMusicVolume";
/// float 0..1, the level of every other sound; missing: 1.
inline constexpr std::string_view kSettingSoundVolume = "settingSoundVolume";
/// int, 0: no vibration; missing or any other value: vibration on.
inline constexpr std::string_view kSettingHaptics = "settingHaptics";

// Level flags of the game scene.
inline constexpr std::string_view kLevitar = "Levitar";
inline constexpr std::string_view kTiro = "Tiro";
inline constexpr std::string_view kContar = "Contar";
inline constexpr std::string_view kMascara = "Mascara";
inline constexpr std::string_view kAzafata = "Azafata";
inline constexpr std::string_view kPausaAzafata = "PausaAzafata";
inline constexpr std::string_view kVientoDerecha = "VientoDerecha";
inline constexpr std::string_view kVientoIzquierda = "VientoIzquierda";
inline constexpr std::string_view kPublicidad = "Publicidad";

// Hand-over values.
inline constexpr std::string_view kXpos = "xpos";
inline constexpr std::string_view kYpos = "ypos";
inline constexpr std::string_view kZpos = "zpos";
inline constexpr std::string_view kCheckPoint1 = "checkPoint1";

/// "controlLevel" + map + level: 1 when that level is open.
inline std::string controlLevel(std::int32_t mapa, std::int32_t level) {
  return "controlLevel" + std::to_string(mapa) + std::to_string(level);
}
/// "controlLevelEstrella" + map + level: the stars recorded for that level.
inline std::string controlLevelEstrella(std::int32_t mapa, std::int32_t level) {
  return "controlLevelEstrella" + std::to_string(mapa) + std::to_string(level);
}
/// "bichoComprado" + skin: 1 when that skin has been unlocked.
inline std::string bichoComprado(std::int32_t skin) { return "bichoComprado" + std::to_string(skin); }

/// Whether a key is saved progress (reported by the simulator as it is written).
bool isSavedProgress(std::string_view key);

}  // namespace game::keys
