#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/block_pool.h"
#include "engine/core/component.h"
#include "engine/core/component_list.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace engine {

class SceneObject;
class World;

/// Frees an object made by its world, into the world's pool.
struct ObjectDelete {
  void operator()(SceneObject* object) const noexcept;
};
using OwnedObject = std::unique_ptr<SceneObject, ObjectDelete>;
/// An object's children in order; their memory is the world's.
using ObjectList = std::vector<OwnedObject, PoolAllocator<OwnedObject>>;

/// A node of the scene: a name, a tag, an active flag, a transform, ordered children and
/// components. Objects are made by the world (in a scene, or in a template being copied) and
/// live until destroyed or until their scene ends. Main thread only.
class SceneObject {
 public:
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  World& world() const { return *world_; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return *tag_; }
  void setTag(std::string_view tag);
  bool compareTag(std::string_view tag) const { return *tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  /// Active itself and every ancestor active.
  bool activeInHierarchy() const;
  /// Takes effect at once; components hear onEnable/onDisable as their state changes.
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  SceneObject* parent() const { return parent_; }
  /// The topmost ancestor (this object at the scene root).
  SceneObject& root();
  std::size_t childCount() const { return children_.size(); }
  /// Child `index`, or nullptr past the last.
  SceneObject* child(std::size_t index) const;
  /// The first direct child with that name, or nullptr.
  SceneObject* findChild(std::string_view name) const;
  /// The first object with that name in this subtree (this one included), or nullptr.
  SceneObject* findInSubtree(std::string_view name);

  /// A new last child at the parent's origin.
  SceneObject& createChild(std::string name);
  /// Moves this object under `parent` (nullptr: the scene root), as its last child. With
  /// `keepWorldPlacement` the world position and rotation stay; otherwise the local ones do.
  void setParent(SceneObject* parent, bool keepWorldPlacement = true);

  template <class T, class... Args>
  T& add(Args&&... args) {
    static_assert(alignof(T) <= BlockPool::kAlignment);
    void* block = pool().allocate(sizeof(T));
    T* component = nullptr;
    try {
      component = new (block) T(std::forward<Args>(args)...);
    } catch (...) {
      pool().release(block, sizeof(T));
      throw;
    }
    static_cast<Component*>(component)->blockBytes_ = static_cast<std::uint32_t>(sizeof(T));
    attachComponent(OwnedComponent(component));
    return *component;
  }
  /// The first component of type T (or derived from it), or nullptr.
  template <class T>
  T* get() const {
    for (const auto& c : components_) {
      if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    }
    return nullptr;
  }
  /// The first component of type T (or derived from it); throws std::logic_error when there is
  /// none (for callers that know it is there).
  template <class T>
  T& require() const {
    if (T* found = get<T>()) return *found;
    throwMissingComponent();
  }
  /// The first component of type T in this object or its descendants, or nullptr.
  template <class T>
  T* getInSubtree() {
    if (T* found = get<T>()) return found;
    for (auto& c : children_) {
      if (T* found = c->getInSubtree<T>()) return found;
    }
    return nullptr;
  }
  template <class T>
  Handle<T> handleTo(T& component) const {
    return Handle<T>(handle(), &component);
  }
  const ComponentList& components() const { return components_; }

  ObjectHandle handle() const;
  /// Destruction has been asked for and waits for the end of the current step.
  bool destroyPending() const { return destroyPending_; }

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  friend class Lifecycle;
  friend struct ObjectDelete;
  friend struct ComponentDelete;

  SceneObject(World& world, std::string&& name);
  [[noreturn]] static void throwMissingComponent();
  /// A new object in `world`'s pool, in no tree yet.
  static OwnedObject make(World& world, std::string&& name);
  BlockPool& pool() const;
  void attachComponent(OwnedComponent component);
  OwnedObject detachChild(SceneObject& child);
  void adoptChild(OwnedObject child);
  /// Runs pending creation calls and enable/disable notices in this subtree to match its
  /// active state. Only objects that are in the scene are refreshed.
  void refreshLiveState();
  bool inScene() const;

  // What walks of the tree read comes first.
  World* world_;
  SceneObject* parent_ = nullptr;
  bool activeSelf_ = true;
  bool destroyPending_ = false;
  bool sceneRoot_ = false;
  ObjectList children_;
  ComponentList components_;
  const std::string* tag_;                      ///< the world's single copy of the tag
  mutable std::shared_ptr<SceneObject*> cell_;  ///< made when the first handle is asked for
  std::string name_;
  Transform transform_;
};

}  // namespace engine
