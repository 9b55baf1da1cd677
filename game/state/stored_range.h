#pragma once
// Saved progress holds only what the game writes: unlock flags of 0 or 1, star records of 0 to 3.
// Any other value comes from a damaged or edited store. The screens read it as the rules do (a flag
// other than 1 stays shut, a record outside 1 to 3 shows no stars); this says so, for the log, so
// that a shut map or an empty record is explained.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class PrefStore;
}

namespace game {

/// The line to log when the integer stored under `key` lies outside `low` to `high`, ending with
/// `readAs` (what the screen makes of it); nothing for a value in range or a key never written.
std::optional<std::string> outOfRangeNote(const engine::PrefStore& prefs, std::string_view key, std::int32_t low,
                                          std::int32_t high, std::string_view readAs);

}  // namespace game
