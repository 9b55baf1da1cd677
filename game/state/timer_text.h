#pragma once
// How the game writes numbers for the player, and the timers' test for zero, which is made on
// text: a timer has run out when its value written with no decimals reads "0". That holds
// exactly while -0.5 < t < 0.5 (halves round away from zero; small negatives give "0" too).

#include <cstdint>
#include <string>

namespace game {

/// `value` rounded to a whole number, halves away from zero.
std::int64_t roundHalfAway(double value);

/// `value` written with no decimals (rounded halves away from zero, "-" when negative).
std::string textNoDecimals(float value);

/// True when `value` written with no decimals reads "0".
bool readsZero(float value);

/// The whole seconds a countdown shows (its text depends on nothing else): 59.9 gives 59.
std::int64_t countdownSeconds(float seconds);

/// Minutes and seconds of at least two digits each: 60 gives "01:00", 59.9 gives "00:59".
std::string countdownText(float seconds);

/// Seconds taken, rounded, followed by "s": 23.4 gives "23s".
std::string secondsText(float seconds);

}  // namespace game
