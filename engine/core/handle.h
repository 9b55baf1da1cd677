#pragma once

#include <memory>

namespace engine {

class SceneObject;

/// Thrown when `->` or `*` is used on an empty handle (its object destroyed, or never set): a
/// fault of the caller, who should have tested the handle first.
[[noreturn]] void throwEmptyHandle();

/// Refers to a scene object across frames; reads as empty once the object is destroyed.
/// Main thread only. `->` and `*` require a live object (see throwEmptyHandle); get() and the
/// test as a bool never throw.
class ObjectHandle {
 public:
  ObjectHandle() = default;

  SceneObject* get() const { return cell_ ? *cell_ : nullptr; }
  SceneObject* operator->() const { return live(); }
  SceneObject& operator*() const { return *live(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const ObjectHandle& other) const { return get() == other.get(); }

 private:
  SceneObject* live() const {
    SceneObject* object = get();
    if (object == nullptr) throwEmptyHandle();
    return object;
  }
  friend class SceneObject;
  explicit ObjectHandle(std::shared_ptr<SceneObject* const> cell) : cell_(std::move(cell)) {}
  std::shared_ptr<SceneObject* const> cell_;
};

/// Refers to a component of a scene object; reads as empty once its object is destroyed.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(ObjectHandle object, T* component) : object_(std::move(object)), component_(component) {}

  T* get() const { return object_ ? component_ : nullptr; }
  /// Require a live component, as ObjectHandle's do.
  T* operator->() const { return live(); }
  T& operator*() const { return *live(); }
  explicit operator bool() const { return get() != nullptr; }
  const ObjectHandle& object() const { return object_; }

 private:
  T* live() const {
    T* component = get();
    if (component == nullptr) throwEmptyHandle();
    return component;
  }

  ObjectHandle object_;
  T* component_ = nullptr;
};

}  // namespace engine
