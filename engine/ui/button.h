#pragma once

#include <functional>
#include <utility>

#include "engine/ui/listener_list.h"
#include "engine/ui/widget.h"

namespace engine {

/// A widget that clicks when a finger that went down on it is lifted over it. The finger may
/// leave and come back in between; lifting it outside gives no click.
class Button : public Widget {
 public:
  explicit Button(RectPx rectPx = {}) : Widget(rectPx) {}

  /// Called on each click, inside UiSystem::dispatch (frame step 2), in the order added.
  ListenerId addClickListener(std::function<void()> listener) { return clicks_.add(std::move(listener)); }
  /// False when no listener has that id.
  bool removeClickListener(ListenerId id) { return clicks_.remove(id); }

  /// A finger that went down on it is held and is over it now (for drawing).
  bool pressed() const { return held_ && over_ && shown(); }
  bool takesPresses() const override { return true; }

 protected:
  void pointerDown(Vec2 referencePx) override;
  void pointerMove(Vec2 referencePx, bool inside) override;
  void pointerUp(Vec2 referencePx, bool inside) override;
  void pointerCancel() override;

 private:
  ListenerList<> clicks_;
  bool held_ = false;
  bool over_ = false;
};

}  // namespace engine
