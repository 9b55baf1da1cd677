#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/listener_list.h"
#include "engine/ui/rect_px.h"
#include "engine/ui/screen_layout.h"

namespace engine {

class UiSystem;

/// A component drawn on screen, placed in reference pixels and pinned to the real screen by its
/// anchor (see screen_layout.h). Its name is
/// its object's name. It is shown while its object is active in the hierarchy, the component is
/// enabled and its destruction is not pending. Widgets draw in scene order: a
/// later one is on top and wins hit tests. Main thread only.
class Widget : public Component {
  static constexpr char kFamilyTag = 0;

 public:
  explicit Widget(RectPx rectPx = {}) : rect(rectPx) { setFamily(kFamily); }
  /// The family() of every widget.
  static constexpr const void* kFamily = &kFamilyTag;

  /// Placement in reference pixels, before the object's offset (see placedRect()).
  RectPx rect;
  /// Where it is pinned on the real screen.
  Anchor anchor = Anchor::Inherit;
  /// False: hit tests pass through it and it takes no presses.
  bool interactable = true;
  /// A widget that takes no presses (text, image) stops hit tests only when this is set, e.g.
  /// a backdrop that keeps taps off the buttons behind a dialog.
  bool raycastTarget = false;

  const std::string& name() const;
  bool shown() const;
  /// `rect` moved by the (x, y) of the object's world position, read as reference pixels, so
  /// moving a panel object moves the widgets under it. Scale and rotation do not change it.
  RectPx placedRect() const;
  /// The anchor in force: its own, else that of another widget on its object, else that of the
  /// nearest widget on an object above it (Fill passes on Centre: what lies on a full-screen
  /// layer is centred), else Centre.
  Anchor resolvedAnchor() const;
  /// Whether a press starts on it and it then follows that finger (buttons and sliders).
  virtual bool takesPresses() const { return false; }
  /// Whether a hit test can stop on it: shown, interactable, and taking presses or a raycast target.
  bool catchesHits() const;

 protected:
  friend class UiSystem;

  /// The finger that UiSystem tracks for this widget, in reference pixels; `inside` is whether it
  /// is over placedRect(). Called inside UiSystem::dispatch only.
  virtual void pointerDown(Vec2 /*referencePx*/) {}
  virtual void pointerMove(Vec2 /*referencePx*/, bool /*inside*/) {}
  virtual void pointerUp(Vec2 /*referencePx*/, bool /*inside*/) {}
  /// The press ended without a release: the touch was cancelled, or the widget was hidden, made
  /// non-interactable or destroyed while held.
  virtual void pointerCancel() {}

  void onDisable() final;

  /// Reports a failed listener of this widget to the world's log.
  ListenerList<>::ErrorSink errorSink(const char* what) const;

 private:
  std::uint64_t hideCount_ = 0;
};

}  // namespace engine
