#pragma once

#include <functional>
#include <utility>

#include "engine/ui/listener_list.h"
#include "engine/ui/widget.h"

namespace engine {

struct SliderDef {
  RectPx rect{};
  float minValue = 0;         ///< the value at the left edge
  float maxValue = 1;         ///< the value at the right edge (may be below minValue)
  float value = 0;            ///< the starting value, clamped into the range
  bool wholeNumbers = false;  ///< values round to whole numbers (give whole range ends)
};

/// A horizontal value picker. A press inside sets the value from the finger's x along the rect
/// (minValue at the left edge, maxValue at the right) and the value keeps following that finger,
/// even outside the rect, until it lifts.
class Slider : public Widget {
 public:
  explicit Slider(SliderDef def = {});

  float value() const { return value_; }
  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  bool wholeNumbers() const { return wholeNumbers_; }
  /// Where the value sits between minValue (0) and maxValue (1); 0 for an empty range.
  float normalizedValue() const;

  /// Clamps (and rounds, with whole numbers) `value`; listeners hear it when the value changes.
  /// NaN is ignored.
  void setValue(float value);
  /// As setValue(), without telling the listeners (to show a stored setting).
  void setValueWithoutNotify(float value);
  /// New range ends; the value is brought into the range (listeners hear a change).
  void setRange(float minValue, float maxValue);
  void setWholeNumbers(bool wholeNumbers);

  /// Called with the new value each time it changes, in the order added.
  ListenerId addValueChangedListener(std::function<void(float)> listener) { return changes_.add(std::move(listener)); }
  /// False when no listener has that id.
  bool removeValueChangedListener(ListenerId id) { return changes_.remove(id); }

  /// A finger that went down on it is held (for drawing).
  bool dragging() const { return dragging_ && shown(); }
  bool takesPresses() const override { return true; }

 protected:
  void pointerDown(Vec2 referencePx) override;
  void pointerMove(Vec2 referencePx, bool inside) override;
  void pointerUp(Vec2 referencePx, bool inside) override;
  void pointerCancel() override;

 private:
  float constrained(float value) const;
  void follow(Vec2 referencePx);

  float minValue_;
  float maxValue_;
  float value_;
  bool wholeNumbers_;
  bool dragging_ = false;
  ListenerList<float> changes_;
};

}  // namespace engine
