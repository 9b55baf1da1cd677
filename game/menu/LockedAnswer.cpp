/*
 * Plays a short shake and red flash on a refused widget, and keeps a hint label up for its own
 * longer time. answer() records the widget's resting place and colour, then onFrame() runs two
 * independent clocks, one for the shake and one for the hint. settle() and hideHint() end them and
 * empty their handles, which is also how onFrame() knows there is nothing left to do.
 */
#include "game/menu/LockedAnswer.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"

namespace game {

namespace {

engine::Colour mix(engine::Colour from, engine::Colour to, float u) {
  return {from.r + (to.r - from.r) * u, from.g + (to.g - from.g) * u, from.b + (to.b - from.b) * u,
          from.a + (to.a - from.a) * u};
}

}  // namespace

void LockedAnswer::answer(engine::SceneObject& widget, const engine::Handle<engine::Text>& hint, std::string text) {
  // Must come before the resting values are read: a second press in mid-shake would otherwise
  // record the displaced position and the red tint as the state to return to.
  settle();
  shaking_ = widget.handle();
  restPosition_ = widget.transform().localPosition();
  if (const auto* look = widget.get<engine::Image>()) restColour_ = look->colour;
  shakenSeconds_ = 0;
  hideHint();
  if (hint && !text.empty()) {
    hint_ = hint;
    hint_->text = std::move(text);
    hint_->object().setActive(true);
    hintSeconds_ = 0;
  }
}

void LockedAnswer::onFrame() {
  const double dt = world().frameSeconds();
  if (shaking_) {
    shakenSeconds_ += dt;
    if (shakenSeconds_ >= kShakeSeconds) {
      settle();
    } else {
      // Falls from 1 to 0 over the shake and scales both swing and tint. At 0.225 s it is 0.5, so
      // the swing reaches at most 11 pixels and the colour is halfway back.
      const auto left = static_cast<float>(1 - shakenSeconds_ / kShakeSeconds);
      const auto phase = static_cast<float>(2 * std::numbers::pi * kShakeHz * shakenSeconds_);
      shaking_->transform().setLocalPosition(restPosition_ + engine::Vec3{kShakePx * left * std::sin(phase), 0, 0});
      if (auto* look = shaking_->get<engine::Image>()) look->colour = mix(restColour_, kFlash, left);
    }
  }
  if (hint_) {
    hintSeconds_ += dt;
    if (hintSeconds_ >= kHintSeconds) hideHint();
  }
}

void LockedAnswer::onDisable() {
  settle();
  hideHint();
}

void LockedAnswer::settle() {
  if (shaking_) {
    shaking_->transform().setLocalPosition(restPosition_);
    if (auto* look = shaking_->get<engine::Image>()) look->colour = restColour_;
  }
  shaking_ = {};
}

void LockedAnswer::hideHint() {
  if (hint_) hint_->object().setActive(false);
  hint_ = {};
}

}  // namespace game
