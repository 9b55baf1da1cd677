// The aimed throw's dots: while one finger aims, the first stretch of the flight that its release
// would launch, from the rig along the direction slider's turn, with the drag's sideways part.
// They are placed from the launch's own numbers (calcularFuerza, calcularDireccion and the
// flight step), so the dots lie where the flight will pass; where it lands stays the player's
// to judge. Nothing here is read by the rules.

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/play/controlJuego.h"

namespace game {

engine::Vec3 controlJuego::flightOffset(float force, float sideways, int ticks) {
  // Each step first takes kFallPerTick off the upward speed, then moves by the speed for one step.
  const auto step = static_cast<float>(engine::World::physicsStepSeconds());
  const auto n = static_cast<float>(ticks);
  const float forward = force * kSpeedPerForce;
  const float fallen = kFallPerTick * n * (n + 1) * 0.5f;
  return engine::Vec3{forward * n, forward * n - fallen, sideways * kSpeedPerSideways * n} * step;
}

void controlJuego::showThrowPreview(engine::Vec2 at) {
  if (!throwPreview || !virusICamara) return;
  const float force = calcularFuerza(at.y - beganTemporalY);
  if (force == 0) {
    hideThrowPreview();
    return;
  }
  const float sideways = calcularDireccion(beganTemporalX - at.x);
  const engine::Transform& rig = virusICamara->transform();
  engine::SceneObject& dots = *throwPreview;
  for (std::size_t i = 0; i < dots.childCount(); ++i) {
    const int ticks = kPreviewTicksPerDot * static_cast<int>(i + 1);
    const engine::Vec3 offset = flightOffset(force, sideways, ticks);
    dots.child(i)->transform().setPosition(rig.position() + rig.rotation() * offset);
  }
  dots.setActive(true);
}

void controlJuego::hideThrowPreview() {
  if (throwPreview && throwPreview->activeSelf()) throwPreview->setActive(false);
}

}  // namespace game
