/*
 * Words the log line for a stored integer outside a range whose two ends both count as inside; the
 * store is only read.
 */
#include "game/state/stored_range.h"

#include "engine/prefs/pref_store.h"

namespace game {

std::optional<std::string> outOfRangeNote(const engine::PrefStore& prefs, std::string_view key, std::int32_t low,
                                          std::int32_t high, std::string_view readAs) {
  const std::int32_t stored = prefs.getInt(key);
  if (stored >= low && stored <= high) return std::nullopt;
  std::string note = "\"";
  note += key;
  // A stored 2 with the range 0 to 1 gives: "lvlBus" holds 2, outside 0 to 1; and then readAs.
  note += "\" holds " + std::to_string(stored) + ", outside " + std::to_string(low) + " to " + std::to_string(high) +
          "; ";
  note += readAs;
  return note;
}

}  // namespace game
