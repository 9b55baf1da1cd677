#include "engine/media/headless_haptics.h"

#include <string>

namespace engine {

void HeadlessHaptics::pulse() {
  events_.emit("haptic", {{"kind", std::string("pulse")}});
}

void HeadlessHaptics::refusal() {
  events_.emit("haptic", {{"kind", std::string("refusal")}});
}

}  // namespace engine
