#pragma once

#include <string>

namespace engine {

/// How the OpenAL output opens its device and fades positioned sounds with distance.
struct OpenAlDef {
  std::string deviceName{};       ///< empty: the system's default output
  float referenceDistance = 250;  ///< world units (≈ 4 cm) within which a sound plays at full volume
  float rolloffFactor = 0.5f;     ///< how quickly it fades past that distance (inverse distance)
  float maxDistance = 4000;       ///< past it a sound fades no further
};

}  // namespace engine
