/*
 * Builds, links and frees the nodes of the scene tree, whose memory comes from the world's pool. A
 * parent owns its children and the world owns the roots, so a move takes the owning pointer out of
 * one list and hands it to another. Changes of parent, activity or components end in
 * refreshLiveState, which passes the object to the lifecycle once it stands in a scene.
 */
#include "engine/core/scene_object.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/behaviour.h"
#include "engine/core/world.h"

namespace engine {

SceneObject::SceneObject(World& world, std::string&& name)
    : world_(&world),
      children_(PoolAllocator<OwnedObject>(world.pool_)),
      tag_(&world.tags_.untagged()),
      name_(std::move(name)),
      transform_(*this) {}

OwnedObject SceneObject::make(World& world, std::string&& name) {
  void* block = world.pool_.allocate(sizeof(SceneObject));
  try {
    return OwnedObject(new (block) SceneObject(world, std::move(name)));
  } catch (...) {
    // No OwnedObject holds the block yet when the constructor throws, so it goes back by hand.
    world.pool_.release(block, sizeof(SceneObject));
    throw;
  }
}

void ObjectDelete::operator()(SceneObject* object) const noexcept {
  // The pool is reached through the object's world pointer, so it is fetched before the destructor
  // runs.
  BlockPool& pool = object->pool();
  object->~SceneObject();
  pool.release(object, sizeof(SceneObject));
}

BlockPool& SceneObject::pool() const { return world_->pool_; }

void SceneObject::setTag(std::string_view tag) { tag_ = &world_->tags_.intern(tag); }

SceneObject::~SceneObject() {
  // The cell is shared with the handles given out, so those that outlive the object find null
  // there.
  if (cell_) *cell_ = nullptr;
  world_->lifecycle_.noteFreed(*this);
  // Children first, then components, so a component never outlives the objects below it.
  children_.clear();
  components_.clear(pool());
}

ObjectHandle SceneObject::handle() const {
  if (!cell_) cell_ = std::make_shared<SceneObject*>(const_cast<SceneObject*>(this));
  return ObjectHandle(cell_);
}

bool SceneObject::activeInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->parent_) {
    if (!o->activeSelf_) return false;
  }
  return true;
}

void SceneObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  world_->noteActivityChange();
  refreshLiveState();
}

SceneObject& SceneObject::root() {
  SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

SceneObject* SceneObject::child(std::size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

SceneObject* SceneObject::findChild(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->name_ == name) return c.get();
  }
  return nullptr;
}

SceneObject* SceneObject::findInSubtree(std::string_view name) {
  if (name_ == name) return this;
  for (auto& c : children_) {
    if (SceneObject* found = c->findInSubtree(name)) return found;
  }
  return nullptr;
}

SceneObject& SceneObject::createChild(std::string name) {
  OwnedObject child = make(*world_, std::move(name));
  SceneObject& ref = *child;
  adoptChild(std::move(child));
  // A new object has no components and no children, so it has no calls due yet: its first
  // component brings it to life.
  return ref;
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldPlacement) {
  if (parent == parent_) return;
  // Refuse cycles: an object cannot go under itself or one of its descendants.
  for (SceneObject* o = parent; o; o = o->parent_) {
    if (o == this) return;
  }
  // Read while the old parent is still in place; after the move these would derive from the new
  // one.
  const Vec3 worldPosition = transform_.position();
  const Quat worldRotation = transform_.rotation();
  world_->lifecycle_.noteMoved();

  OwnedObject self = parent_ ? parent_->detachChild(*this) : world_->detachRoot(*this);
  // Null when no list owns the object, as for the root of a template still being built: it has no
  // parent and is not among the world's roots, so it stays put.
  if (!self) return;
  if (parent) {
    parent->adoptChild(std::move(self));
  } else {
    world_->adoptRoot(std::move(self));
  }
  transform_.markDirty();
  if (keepWorldPlacement) {
    // World x 12 under an unturned, unscaled parent at x 10 becomes local x 2. Along an axis the
    // parent scales to zero the local value becomes 0, so the old position is not kept there.
    transform_.setPosition(worldPosition);
    transform_.setRotation(worldRotation);
  }
  refreshLiveState();
}

void SceneObject::attachComponent(OwnedComponent component) {
  component->object_ = this;
  components_.push_back(pool(), std::move(component));
  world_->noteComponentsChange();
  refreshLiveState();
}

OwnedObject SceneObject::detachChild(SceneObject& child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&child](const auto& c) { return c.get() == &child; });
  if (it == children_.end()) return nullptr;
  OwnedObject owned = std::move(*it);
  children_.erase(it);
  owned->parent_ = nullptr;
  return owned;
}

void SceneObject::adoptChild(OwnedObject child) {
  child->parent_ = this;
  // Only a topmost object carries this flag, which is where inScene() reads it.
  child->sceneRoot_ = false;
  child->transform_.markDirty();
  children_.push_back(std::move(child));
  world_->noteHierarchyChange();
}

bool SceneObject::inScene() const {
  const SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->sceneRoot_;
}

void SceneObject::refreshLiveState() {
  // The top of a template copy in progress lacks the root flag, so components added to it wait
  // until World::finishCopy links it in and refreshes it.
  if (world_->deferCreation() || !inScene()) return;
  world_->lifecycle_.refresh(*this);
}

void SceneObject::throwMissingComponent() {
  throw std::logic_error("an object lacks a component it was required to have");
}

}  // namespace engine
