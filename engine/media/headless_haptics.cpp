/*
 * Turns each vibration request into a "haptic" event whose kind field tells the two apart.
 */
#include "engine/media/headless_haptics.h"

#include <string>

namespace engine {

void HeadlessHaptics::vibratePulse() {
  events_.emit("haptic", {{"kind", std::string("pulse")}});
}

void HeadlessHaptics::vibrateRefusal() {
  events_.emit("haptic", {{"kind", std::string("refusal")}});
}

}  // namespace engine
