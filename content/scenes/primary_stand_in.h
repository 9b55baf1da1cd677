#pragma once
// A panel leads to one action. Where that action's button can be hidden (there is no next level
// after a map's last, nor after the tutorial), another button of the panel takes the primary
// colour while it is. The button draws as its own picture, tinted plain or primary. It only draws.

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/colour.h"
#include "engine/ui/rect_px.h"

namespace content {

/// Gives the button on `object` the picture `picture` over `rect`, tinted `primary` whenever
/// `usual` (the panel's usual primary button) is hidden and `plain` otherwise.
void addPrimaryStandIn(engine::SceneObject& object, engine::Handle<engine::Button> usual, engine::RectPx rect,
                       const char* picture, engine::Colour plain, engine::Colour primary);

}  // namespace content
