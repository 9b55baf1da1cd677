#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace engine {

class Component;
class SceneObject;
class World;

/// Frees a component added to an object, into its world's pool.
struct ComponentDelete {
  void operator()(Component* component) const noexcept;
};
using OwnedComponent = std::unique_ptr<Component, ComponentDelete>;

/// Something attached to a scene object: a collider, a widget, a sound source, a script.
/// Owned by its object and destroyed with it. Main thread only.
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  /// The object it is attached to; throws std::logic_error when it is attached to none.
  SceneObject& object() const {
    if (object_ == nullptr) throwDetached();
    return *object_;
  }
  /// False only for a component not (yet) attached to an object.
  bool attached() const { return object_ != nullptr; }
  World& world() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);

  /// The family this component belongs to, or null. A family (the UI's widgets, say) names
  /// itself by the address of a tag of its own, so a scan of the scene finds its members
  /// without a dynamic_cast of every component.
  const void* family() const { return family_; }
  /// Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

 protected:
  /// The creation call: once, when the component is first live in the scene (inside the
  /// copy of a template, when its scene is built, or when added to a live object).
  virtual void onCreate() {}
  void setFamily(const void* family) { family_ = family; }
  /// Each time the component becomes active and enabled, and when it stops being so.
  virtual void onEnable() {}
  virtual void onDisable() {}

 private:
  [[noreturn]] static void throwDetached();

  friend class SceneObject;
  friend class World;
  friend class Lifecycle;
  friend struct ComponentDelete;
  SceneObject* object_ = nullptr;
  const void* family_ = nullptr;
  std::uint32_t blockBytes_ = 0;  ///< the size of the pool block it lives in
  bool enabled_ = true;
  bool created_ = false;
  bool enableNotified_ = false;

 protected:
  bool isBehaviour_ = false;  ///< set by Behaviour, so ticks skip other components cheaply
};

}  // namespace engine
