#pragma once
// The limbs a walking person's poses turn, found by name once instead of every frame. The
// lookup is made again whenever the world's hierarchy has changed or a limb found has gone,
// so a pose always turns what a fresh lookup would find.

#include <cstdint>

#include "engine/core/handle.h"

namespace engine {
class SceneObject;
}

namespace content {

class WalkerLimbs {
 public:
  struct Limbs {
    engine::SceneObject* skeleton = nullptr;  ///< null when the root holds no person's skeleton
    engine::SceneObject* leftLeg = nullptr;
    engine::SceneObject* rightLeg = nullptr;
    engine::SceneObject* leftArm = nullptr;
    engine::SceneObject* rightArm = nullptr;
  };

  /// The limbs of the person built into `root`, as they stand now; valid until the next call.
  const Limbs& of(engine::SceneObject& root);

 private:
  bool stillValid(const engine::SceneObject* skeleton) const;
  void lookUp(engine::SceneObject* skeleton);

  Limbs limbs_;
  engine::ObjectHandle skeleton_, torso_, leftLeg_, rightLeg_, leftArm_, rightArm_;
  bool torsoFound_ = false;
  std::uint64_t hierarchyVersion_ = 0;
  bool looked_ = false;
};

}  // namespace content
