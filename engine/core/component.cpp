/*
 * Frees components into their world's pool and passes changes of the enabled flag on to the owning
 * object.
 */
#include "engine/core/component.h"

#include <stdexcept>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

// The world, the pool and the block size are reached through the component, so they are used or
// copied before its destructor runs. The component must be attached, since object_ is dereferenced
// untested.
void ComponentDelete::operator()(Component* component) const noexcept {
  component->object_->world().noteComponentsChange();
  BlockPool& pool = component->object_->pool();
  const std::size_t bytes = component->blockBytes_;
  component->~Component();
  pool.release(component, bytes);
}

World& Component::world() const { return object().world(); }

void Component::throwDetached() {
  throw std::logic_error("a component was asked for its object before it was attached to one");
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (object_) {
    object_->world().noteActivityChange();
    object_->refreshLiveState();
  }
}

}  // namespace engine
