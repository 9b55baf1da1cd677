#pragma once
// The game's two scenes, loaded by name.

namespace game::scenes {

inline constexpr const char* kMenu = "Menu";  ///< the menu; the game opens on it
inline constexpr const char* kJoc = "Joc";    ///< a level attempt, loaded afresh for each

}  // namespace game::scenes
