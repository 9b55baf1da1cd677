/*
 * Keeps a value within a range and lets a finger drag it. Touches, range changes and whole number
 * changes all go through setValue(), which notifies listeners only when the constrained value
 * differs from the old one.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

Slider::Slider(SliderDef def)
    : Widget(def.rect), minValue_(def.minValue), maxValue_(def.maxValue), value_(0), wholeNumbers_(def.wholeNumbers) {
  value_ = constrained(std::isnan(def.value) ? def.minValue : def.value);
}

float Slider::constrained(float value) const {
  // The ends may be given in reverse, but std::clamp needs them in order.
  const float low = std::min(minValue_, maxValue_);
  const float high = std::max(minValue_, maxValue_);
  float v = std::clamp(value, low, high);
  // Rounding can leave the range, so it is clamped again: with a maximum of 2.6, 2.6 rounds to 3
  // and comes back to 2.6.
  if (wholeNumbers_) v = std::clamp(std::round(v), low, high);
  return v;
}

float Slider::normalizedValue() const {
  const float span = maxValue_ - minValue_;
  if (span == 0.0f) return 0.0f;
  // Also holds for a reversed range: from 10 to 0, a value of 10 gives 0 and 0 gives 1.
  return (value_ - minValue_) / span;
}

void Slider::setValueWithoutNotify(float value) {
  if (std::isnan(value)) return;
  value_ = constrained(value);
}

void Slider::setValue(float value) {
  if (std::isnan(value)) return;
  const float next = constrained(value);
  if (next == value_) return;
  value_ = next;
  changes_.notify(errorSink("value listener"), next);
}

void Slider::setRange(float minValue, float maxValue) {
  minValue_ = minValue;
  maxValue_ = maxValue;
  setValue(value_);
}

void Slider::setWholeNumbers(bool wholeNumbers) {
  wholeNumbers_ = wholeNumbers;
  setValue(value_);
}

void Slider::follow(Vec2 referencePx) {
  const RectPx area = placedRect();
  const float t = area.width > 0 ? std::clamp((referencePx.x - area.x) / area.width, 0.0f, 1.0f) : 0.0f;
  setValue(minValue_ + t * (maxValue_ - minValue_));
}

void Slider::pointerDown(Vec2 referencePx) {
  dragging_ = true;
  follow(referencePx);
}

void Slider::pointerMove(Vec2 referencePx, bool /*inside*/) {
  if (dragging_) follow(referencePx);
}

void Slider::pointerUp(Vec2 referencePx, bool /*inside*/) {
  if (!dragging_) return;
  // Cleared first, so listeners called by this last follow() find the drag over.
  dragging_ = false;
  follow(referencePx);
}

void Slider::pointerCancel() {
  dragging_ = false;
}

}  // namespace engine
