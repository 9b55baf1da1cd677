#pragma once
// The end panel's star picture pops each time it is swapped: it jumps to a larger size in a warm
// flash and settles back into its rect, so that each star counted out reads as a reward. It only
// draws: when and which picture shows is the controller's.

#include "engine/core/scene_object.h"

namespace content {

/// How long a pop lasts, and how much larger it starts.
inline constexpr double kStarPopSeconds = 0.45;
inline constexpr float kStarPopGrowth = 0.45f;

/// Makes the Image on `object` pop at every change of its picture.
void addStarPop(engine::SceneObject& object);

}  // namespace content
