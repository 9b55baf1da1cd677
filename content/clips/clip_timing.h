#pragma once
// How a clip's moments are written: a clip is a function of its progress t, 0 at its start and
// 1 at its end (where it rests while it is held), and each beat of it runs over a span of t.

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace content::clips {

/// The progress of a clip `timeSeconds` into its `lengthSeconds`, held at 1 from its end on.
inline float clipProgress(double timeSeconds, double lengthSeconds) {
  if (!(lengthSeconds > 0)) return 0;
  return static_cast<float>(std::clamp(timeSeconds / lengthSeconds, 0.0, 1.0));
}

/// 0 before `from`, 1 after `to`, rising evenly between.
inline float between(float t, float from, float to) {
  return to > from ? std::clamp((t - from) / (to - from), 0.0f, 1.0f) : (t >= to ? 1.0f : 0.0f);
}

/// A start and a stop without a jerk, for k in 0..1.
inline float smooth(float k) { return k * k * (3 - 2 * k); }

inline engine::Vec2 mix(engine::Vec2 a, engine::Vec2 b, float k) { return a + (b - a) * k; }

/// A thrown virus at k (0..1) of its flight from `from` to `to`, peaking `rise` above the line.
inline engine::Vec2 throwArc(engine::Vec2 from, engine::Vec2 to, float rise, float k) {
  return mix(from, to, k) + engine::Vec2{0, 4 * rise * k * (1 - k)};
}

}  // namespace content::clips
