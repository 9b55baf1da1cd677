#pragma once

#include <cmath>

namespace engine {

/// Slack when comparing accumulated frame times with a delay, so sixty 1/60 s steps
/// count as a full second despite rounding.
inline constexpr double kAdTimeSlackSeconds = 1e-9;

/// A delay or frame step made usable: NaN and negatives become 0.
inline double sanitizeSeconds(double seconds) {
  return (std::isnan(seconds) || seconds < 0.0) ? 0.0 : seconds;
}

/// True once a countdown has run out (within the slack).
inline bool countdownDone(double remainingSeconds) { return remainingSeconds <= kAdTimeSlackSeconds; }

}  // namespace engine
