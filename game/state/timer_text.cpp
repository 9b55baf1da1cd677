/*
 * Turns numbers into player text by two rules: the whole-number texts and the zero test round,
 * while the countdown cuts the fraction off.
 */
#include "game/state/timer_text.h"

#include <cmath>
#include <cstdio>

namespace game {

// -0.4 rounds to -0.0, and the integer cast drops that sign, so the text is "0" and not "-0".
std::int64_t roundHalfAway(double value) { return static_cast<std::int64_t>(std::round(value)); }

std::string textNoDecimals(float value) { return std::to_string(roundHalfAway(value)); }

bool readsZero(float value) { return textNoDecimals(value) == "0"; }

std::int64_t countdownSeconds(float seconds) { return static_cast<std::int64_t>(std::trunc(seconds)); }

std::string countdownText(float seconds) {
  const std::int64_t whole = countdownSeconds(seconds);
  char buffer[32];
  // 125.9 is cut to 125, and 125 / 60 = 2 with 125 % 60 = 5 gives "02:05".
  std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", static_cast<long long>(whole / 60),
                static_cast<long long>(whole % 60));
  return buffer;
}

std::string secondsText(float seconds) { return std::to_string(roundHalfAway(seconds)) + "s"; }

}  // namespace game
