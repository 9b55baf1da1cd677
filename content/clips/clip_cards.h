#pragma once
// The tutorial and tip clips as animated cards: each draws a small diagram of the mechanic it
// names, with motion, and a caption.

#include "engine/render/picture_library.h"

namespace content {

engine::ClipLibrary clipCards();

}  // namespace content
