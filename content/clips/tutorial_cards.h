#pragma once

#include "engine/render/picture_library.h"

namespace content::clips {

/// Adds the four tutorial clips of the level screen, drawn on the square tutorial stage.
void addTutorialCards(engine::ClipLibrary& clips);

}  // namespace content::clips
