#pragma once

#include "engine/core/component.h"
#include "engine/time/routine.h"

namespace engine {

/// A script: a component the world ticks. Calls come on the main thread, in scene order,
/// only while the behaviour is active and enabled.
class Behaviour : public Component {
 public:
  Behaviour() { isBehaviour_ = true; }

  /// Starts a timed routine owned by this behaviour: it runs at once up to its first wait and
  /// ends with the behaviour and with its scene.
  void startRoutine(Routine routine);
  /// Ends every routine this behaviour started.
  void stopRoutines();

  ~Behaviour() override;

 protected:
  friend class World;
  friend class PhysicsWorld;

  /// Just before the first physics or frame tick.
  virtual void onStart() {}
  /// Once per frame, after the physics steps.
  virtual void onFrame() {}
  /// Once per physics step, before contacts are found.
  virtual void onPhysics() {}

  /// Contacts of this object's colliders (or of the colliders of the body it carries) with
  /// `other`, the object that holds the other collider. Delivered after each physics step.
  virtual void onTriggerBegin(SceneObject& /*other*/) {}
  virtual void onTriggerContinue(SceneObject& /*other*/) {}
  virtual void onTriggerEnd(SceneObject& /*other*/) {}
  virtual void onSolidBegin(SceneObject& /*other*/) {}

 private:
  bool started_ = false;
};

}  // namespace engine
