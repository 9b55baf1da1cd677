/*
 * Follows one press from down to up. Both flags are cleared before the click listeners run, so
 * pressed() is already false inside them.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::pointerDown(Vec2 /*referencePx*/) {
  held_ = true;
  over_ = true;
}

void Button::pointerMove(Vec2 /*referencePx*/, bool inside) {
  over_ = inside;
}

void Button::pointerUp(Vec2 /*referencePx*/, bool inside) {
  const bool click = held_ && inside;
  held_ = false;
  over_ = false;
  if (click) clicks_.notify(errorSink("click listener"));
}

void Button::pointerCancel() {
  held_ = false;
  over_ = false;
}

}  // namespace engine
