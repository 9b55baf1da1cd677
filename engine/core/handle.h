#pragma once

#include <memory>

namespace engine {

class SceneObject;

/// Refers to a scene object across frames; reads as empty once the object is destroyed.
/// Main thread only.
class ObjectHandle {
 public:
  ObjectHandle() = default;

  SceneObject* get() const { return cell_ ? *cell_ : nullptr; }
  SceneObject* operator->() const { return get(); }
  SceneObject& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const ObjectHandle& other) const { return get() == other.get(); }

 private:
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
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  const ObjectHandle& object() const { return object_; }

 private:
  ObjectHandle object_;
  T* component_ = nullptr;
};

}  // namespace engine
