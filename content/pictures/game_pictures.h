#pragma once
// The game's pictures, by the names its widgets and controllers use: panels and backdrops,
// buttons, the star rows, locks, the map pictures, the start hint, the blood overlay, and the
// looks of buttons and sliders that have no picture of their own.

#include "engine/render/picture_library.h"
#include "engine/render/widget_painter.h"

namespace content {

/// The sky behind the vehicles.
inline constexpr engine::Colour kSkyColour{0.56f, 0.74f, 0.9f, 1};

engine::PictureLibrary gamePictures();
engine::UiLooks uiLooks();

}  // namespace content
