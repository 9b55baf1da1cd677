#pragma once
// The six tip videos of the menu, in the order of the controller's `videoClip`.

#include <vector>

#include "engine/media/video_player.h"

namespace content {

/// Masks on the bus, wind, the fumigator, the ticket inspector, masks on the plane, the
/// flight attendant; each clip is named after the tip button that plays it.
inline std::vector<engine::VideoClip> tipClips() {
  return {
      {.name = "tipsMascaraBus", .lengthSeconds = 9},  {.name = "tipsViento", .lengthSeconds = 8},
      {.name = "tipsFumigator", .lengthSeconds = 10},  {.name = "tipsRevisor", .lengthSeconds = 9},
      {.name = "tipsMascaraAvio", .lengthSeconds = 8}, {.name = "tipsAzafata", .lengthSeconds = 10},
  };
}

}  // namespace content
