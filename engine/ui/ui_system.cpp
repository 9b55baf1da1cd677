/*
 * Turns the first touch of a frame into pointer calls on one widget and answers lookups over the
 * scene's widgets. A touch that begins is hit-tested and may store a press; later frames reach the
 * widget only through heldBy(), which drops a press that no longer holds. Hit tests, names, texts
 * and find() all read the cached list from widgets(). Screen and reference pixels are converted
 * through a ScreenLayout with the widget's resolved anchor.
 */
#include "engine/ui/ui_system.h"

#include <stdexcept>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/touch_input.h"
#include "engine/ui/text.h"

namespace engine {

UiSystem::UiSystem(World& world) : world_(world) {}

void UiSystem::dispatch(const TouchInput& input, Vec2 screenSizePx) {
  if (input.touchCount() == 0) {
    cancelPress();
    return;
  }
  const ScreenLayout screen = layout(screenSizePx);
  const Touch& touch = input.touch(0);

  if (touch.phase == TouchPhase::Began) {
    cancelPress();
    Widget* hit = hitTestOn(screen, touch.positionPx);
    // A hit that takes no presses, such as a raycast target, still ends the search, so nothing
    // behind it is pressed.
    if (hit == nullptr || !hit->takesPresses()) return;
    // Stored before pointerDown(), so a widget hidden by its own listener is caught by heldBy() on
    // the next touch. The hide count tells a widget that was hidden and shown again: pressed at 3
    // and now at 4, it loses the press although shown() is true.
    press_ = Press{hit->object().handleTo(*hit), touch.fingerId, hit->hideCount_};
    hit->pointerDown(screen.mapping(hit->resolvedAnchor()).toReference(touch.positionPx));
    return;
  }

  Widget* widget = heldBy(touch.fingerId);
  if (widget == nullptr) return;
  const Anchor anchor = widget->resolvedAnchor();
  const Vec2 at = screen.mapping(anchor).toReference(touch.positionPx);
  const bool inside = screen.toScreen(widget->placedRect(), anchor).contains(touch.positionPx);
  switch (touch.phase) {
    case TouchPhase::Moved:
    case TouchPhase::Stationary: widget->pointerMove(at, inside); break;
    case TouchPhase::Ended:
      // Cleared before the call because listeners may run in it: a nested cancelPress() then does
      // nothing. They may also destroy the widget, so it is not used afterwards.
      press_.reset();
      widget->pointerUp(at, inside);
      break;
    case TouchPhase::Cancelled:
      press_.reset();
      widget->pointerCancel();
      break;
    case TouchPhase::Began: break;
  }
}

Widget* UiSystem::heldBy(std::int64_t fingerId) {
  if (!press_) return nullptr;
  Widget* widget = press_->widget.get();
  // Touch 0 can pass to another finger: a press by finger 4 is cancelled, not handed over, when
  // finger 7 is reported.
  if (widget == nullptr || press_->fingerId != fingerId || !widget->shown() || !widget->interactable ||
      widget->hideCount_ != press_->hideCount) {
    cancelPress();
    return nullptr;
  }
  return widget;
}

void UiSystem::cancelPress() {
  if (!press_) return;
  // The handle is copied and the press cleared first, so a call that leads back here cannot cancel
  // the same press twice.
  const Handle<Widget> held = press_->widget;
  press_.reset();
  if (Widget* widget = held.get()) widget->pointerCancel();
}

Widget* UiSystem::pressedWidget() const {
  return press_ ? press_->widget.get() : nullptr;
}

const std::vector<Widget*>& UiSystem::widgets() const {
  const ListVersions now{.hierarchy = world_.hierarchyVersion(), .components = world_.componentsVersion()};
  if (now == listVersions_) return widgets_;
  widgets_.clear();
  world_.forEachObject([this](SceneObject& object) {
    for (const auto& component : object.components()) {
      // Widget's constructor sets this family, which makes the static_cast valid.
      if (component->family() == Widget::kFamily) widgets_.push_back(static_cast<Widget*>(component.get()));
    }
  });
  listVersions_ = now;
  return widgets_;
}

Widget* UiSystem::hitTestOn(const ScreenLayout& screen, Vec2 screenPx) const {
  const std::vector<Widget*>& all = widgets();
  // Walks backwards because later widgets are drawn on top.
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    const Widget& w = **it;
    if (w.catchesHits() && screen.toScreen(w.placedRect(), w.resolvedAnchor()).contains(screenPx)) return *it;
  }
  return nullptr;
}

Widget* UiSystem::hitTest(Vec2 screenPx) const {
  return hitTestOn(layout(), screenPx);
}

std::vector<std::string> UiSystem::shownWidgetNames() const {
  std::vector<std::string> names;
  const SceneObject* last = nullptr;
  // Checking only the last object is enough, since the widgets of one object are adjacent in the
  // list. Different objects with the same name are each listed.
  for (const Widget* widget : widgets()) {
    // An object may carry two widgets (a button and its picture): it is named once.
    if (!widget->shown() || &widget->object() == last) continue;
    last = &widget->object();
    names.push_back(widget->name());
  }
  return names;
}

StringPairs UiSystem::texts() const {
  StringPairs pairs;
  for (Widget* widget : widgets()) {
    const auto* text = dynamic_cast<const Text*>(widget);
    if (text != nullptr && text->shown()) pairs.emplace_back(text->name(), text->text);
  }
  return pairs;
}

Widget* UiSystem::findMatching(std::string_view name, bool (*accept)(const Widget&)) const {
  Widget* hidden = nullptr;
  for (Widget* widget : widgets()) {
    if (widget->name() != name || !accept(*widget)) continue;
    if (widget->shown()) return widget;
    // Kept only as a fallback: a shown match later in the list still wins over this one.
    if (hidden == nullptr) hidden = widget;
  }
  return hidden;
}

Widget* UiSystem::find(std::string_view name) const {
  return findMatching(name, [](const Widget&) { return true; });
}

ScreenLayout UiSystem::layout() const {
  return layout(world_.screenSizePx());
}

ScreenLayout UiSystem::layout(Vec2 screenSizePx) const {
  return ScreenLayout(referenceSize_, screenSizePx, world_.safeAreaPx());
}

RectPx UiSystem::rectOnScreen(const Widget& widget) const {
  return layout().toScreen(widget.placedRect(), widget.resolvedAnchor());
}

Vec2 UiSystem::centreOnScreen(const Widget& widget) const {
  return rectOnScreen(widget).centre();
}

Vec2 UiSystem::pointOnScreen(const Widget& widget, Vec2 referencePx) const {
  return layout().mapping(widget.resolvedAnchor()).toScreen(referencePx);
}

void UiSystem::setReferenceSize(Vec2 size) {
  // Written as a negation so that NaN is refused too; the old size stays in force after a throw.
  if (!(size.x > 0 && size.y > 0)) throw std::invalid_argument("reference size sides must be positive");
  referenceSize_ = size;
}

}  // namespace engine
