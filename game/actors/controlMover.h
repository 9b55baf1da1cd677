#pragma once
// The script on every walking staff member: it shuttles along x between its start and the
// turning point the builder wrote to "checkPoint1" just before copying it, turning for 1.5 s at
// each end, and stands still while "PausaAzafata" is set. Its object (or one below it) has an
// animator with the states "Girar" and "Andar".

#include <cstdint>
#include <utility>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/prefs/pref_slot.h"

namespace engine {
class Animator;
}

namespace game {

class controlMover : public engine::Behaviour {
 public:
  /// Ends a turn after `temps` seconds: walks again, facing `rotar` degrees about y.
  engine::Routine animacionGirar(float temps, float rotar);

 protected:
  void onCreate() override;
  void onFrame() override;

 private:
  /// The first animator of the object's subtree, or null.
  engine::Animator* animator();

  float speed = 30.0f;
  float checkPoint1 = 0;
  float checkPoint2 = 0;
  engine::Vec3 waypoint{0, 0, 0};
  bool mover = true;
  bool pausado = false;
  engine::PrefSlot pausaAzafata_;  ///< read every frame
  engine::Animator* animator_ = nullptr;
  /// The world's hierarchy and components versions when animator_ was looked up.
  std::pair<std::uint64_t, std::uint64_t> animatorFoundAt_{~std::uint64_t{0}, ~std::uint64_t{0}};
};

}  // namespace game
