#pragma once
// The menu's visible answer to a press on something locked, beside the refusal's sound and
// pulse: the pressed widget shakes (with everything under its object) while its look flashes
// red and fades back, and a hint label says what opens it. It changes nothing but looks: no
// event, no store write, no timing of the menu depends on it.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/colour.h"
#include "engine/ui/text.h"

namespace game {

class LockedAnswer : public engine::Behaviour {
 public:
  /// How long a shake lasts, scaled seconds, and how far it swings at first, reference pixels.
  static constexpr double kShakeSeconds = 0.45;
  static constexpr float kShakePx = 22;
  /// Swings per second.
  static constexpr float kShakeHz = 7;
  /// How long a hint stays, scaled seconds.
  static constexpr double kHintSeconds = 2.5;
  /// The tint a shaken widget's look starts from.
  static constexpr engine::Colour kFlash{1.0f, 0.4f, 0.35f, 1};

  /// Shakes the object of a widget and flashes its look (the Image on that object, if any);
  /// shows `hint` reading `text` for kHintSeconds when both are given. An answer still running
  /// is put back at rest first.
  void answer(engine::SceneObject& widget, const engine::Handle<engine::Text>& hint = {}, std::string text = {});

  /// The object shaking now; empty once it is back at rest.
  const engine::ObjectHandle& shaking() const { return shaking_; }
  /// The hint shown now; empty once it is hidden.
  const engine::Handle<engine::Text>& hint() const { return hint_; }

 protected:
  void onFrame() override;
  void onDisable() override;

 private:
  void settle();
  void hideHint();

  engine::ObjectHandle shaking_;
  engine::Vec3 restPosition_{0, 0, 0};
  engine::Colour restColour_{};
  double shakenSeconds_ = 0;
  engine::Handle<engine::Text> hint_;
  double hintSeconds_ = 0;
};

}  // namespace game
