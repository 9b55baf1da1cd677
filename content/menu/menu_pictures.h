#pragma once
// The menu's pictures, small vector drawings named as the menu scene names them (its images'
// pictures and the controller's sprite fields): backgrounds, the button looks, the locked and
// unlocked looks of the maps and levels, and the star images. Captions are separate labels, so
// the pictures carry no words.

#include "engine/render/picture_library.h"

namespace content {

/// Adds every picture of the menu scene to `library`, replacing pictures of the same names.
void addMenuPictures(engine::PictureLibrary& library);

}  // namespace content
