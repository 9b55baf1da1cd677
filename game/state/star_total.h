#pragma once
// The star total as the menu reads it. The total is kept in its own key and only ever changed by
// the differences a level's outcome writes, so a total below zero can only be a damaged store;
// it would refuse every skin. The level records are the truth it is rebuilt from.

#include <optional>
#include <string>

namespace engine {
class PrefStore;
}

namespace game {

/// When "TotalEstrellas" reads below zero, writes the sum of the stars recorded for the levels of
/// the table (each record read as 0 to 3) and returns the line to log; otherwise writes nothing.
std::optional<std::string> repairNegativeStarTotal(engine::PrefStore& prefs);

}  // namespace game
