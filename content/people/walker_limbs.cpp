#include "content/people/walker_limbs.h"

#include "content/people/person_model.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace content {

namespace {

using engine::ObjectHandle;
using engine::SceneObject;

/// The handle of `object`, empty for null.
ObjectHandle handleOf(const SceneObject* object) { return object ? object->handle() : ObjectHandle{}; }

/// A handle taken of a found object still reads as it; one of a missing object stays empty.
bool unchanged(const ObjectHandle& handle, const SceneObject* found) { return handle.get() == found; }

}  // namespace

const WalkerLimbs::Limbs& WalkerLimbs::of(SceneObject& root) {
  SceneObject* body = root.child(0);
  SceneObject* skeleton = body ? body->child(2) : nullptr;
  if (!stillValid(skeleton)) lookUp(skeleton);
  return limbs_;
}

bool WalkerLimbs::stillValid(const SceneObject* skeleton) const {
  if (!looked_ || skeleton != limbs_.skeleton) return false;
  if (!skeleton) return true;
  if (skeleton->world().hierarchyVersion() != hierarchyVersion_) return false;
  // A destroyed object reads as empty through its handle; then a fresh lookup may find another.
  return unchanged(skeleton_, limbs_.skeleton) && (torso_.get() != nullptr) == torsoFound_ &&
         unchanged(leftLeg_, limbs_.leftLeg) && unchanged(rightLeg_, limbs_.rightLeg) &&
         unchanged(leftArm_, limbs_.leftArm) && unchanged(rightArm_, limbs_.rightArm);
}

void WalkerLimbs::lookUp(SceneObject* skeleton) {
  looked_ = true;
  limbs_ = Limbs{.skeleton = skeleton};
  torsoFound_ = false;
  if (skeleton) {
    hierarchyVersion_ = skeleton->world().hierarchyVersion();
    limbs_.leftLeg = skeleton->findChild(kLeftLeg);
    limbs_.rightLeg = skeleton->findChild(kRightLeg);
    if (SceneObject* torso = skeleton->findChild("torso")) {
      torsoFound_ = true;
      torso_ = torso->handle();
      limbs_.leftArm = torso->findChild(kLeftArm);
      limbs_.rightArm = torso->findChild(kRightArm);
    } else {
      torso_ = ObjectHandle{};
    }
  }
  skeleton_ = handleOf(limbs_.skeleton);
  leftLeg_ = handleOf(limbs_.leftLeg);
  rightLeg_ = handleOf(limbs_.rightLeg);
  leftArm_ = handleOf(limbs_.leftArm);
  rightArm_ = handleOf(limbs_.rightArm);
}

}  // namespace content
