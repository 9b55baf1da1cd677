/*
 * Works out whether a widget is visible, where it sits and which anchor applies, from its own
 * fields and its object's place in the scene. UiSystem combines these answers for hit tests and
 * uses the hide count to end stale presses.
 */
#include "engine/ui/widget.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

const std::string& Widget::name() const {
  return object().name();
}

bool Widget::shown() const {
  // World::destroy marks the whole subtree, so the object's own flag covers its ancestors.
  return isActiveAndEnabled() && !object().destroyPending();
}

RectPx Widget::placedRect() const {
  const Vec3 at = object().transform().position();
  return RectPx{rect.x + at.x, rect.y + at.y, rect.width, rect.height};
}

Anchor Widget::resolvedAnchor() const {
  // An anchor of its own is returned unchanged, even Fill; only a Fill found on an object above
  // turns into Centre.
  if (anchor != Anchor::Inherit) return anchor;
  // A widget sharing its object (a button's picture) is pinned with it.
  for (const auto& component : object().components()) {
    const auto* beside = dynamic_cast<const Widget*>(component.get());
    if (beside != nullptr && beside->anchor != Anchor::Inherit) return beside->anchor;
  }
  for (const SceneObject* o = object().parent(); o != nullptr; o = o->parent()) {
    for (const auto& component : o->components()) {
      const auto* above = dynamic_cast<const Widget*>(component.get());
      if (above == nullptr || above->anchor == Anchor::Inherit) continue;
      return above->anchor == Anchor::Fill ? Anchor::Centre : above->anchor;
    }
  }
  return Anchor::Centre;
}

bool Widget::catchesHits() const {
  return shown() && interactable && (takesPresses() || raycastTarget);
}


// The count only grows, so UiSystem can notice a hide between two touches even if the widget is
// shown again.
void Widget::onDisable() {
  ++hideCount_;
}

ListenerList<>::ErrorSink Widget::errorSink(const char* what) const {
  World* world = &object().world();
  std::string line = object().name() + ": " + what + " failed: ";
  // Captures the world and a finished string instead of `this`, so the sink does not depend on the
  // widget still existing; the world must outlive it.
  return [world, line](const std::string& message) { world->log(line + message); };
}

}  // namespace engine
