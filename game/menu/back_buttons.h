#pragma once
// What the player's "back" (the Escape key, a phone's back button or gesture) stands for: a
// press on the screen's own way back, as a finger would make it. In the menus that closes the
// settings or the tips, or goes back a screen; in a level it pauses, and resumes a paused level.

#include <string>
#include <vector>

namespace game {

/// The widgets a back press may stand for, in the order they are tried: the first that is shown
/// and on top at its centre is the one pressed. A paused level shows "play" (resume) over "pausa".
inline std::vector<std::string> backButtons() {
  return {"btnCloseSettings", "btnCerrarTips", "butonAtras", "butonInicio", "play", "pausa"};
}

}  // namespace game
