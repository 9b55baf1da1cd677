#pragma once

#include "engine/render/picture_library.h"

namespace content::clips {

/// Adds the six tip clips of the menu's tips panels, drawn on the wide tips stage.
void addTipCards(engine::ClipLibrary& clips);

}  // namespace content::clips
