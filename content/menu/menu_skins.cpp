/*
 * Builds the menu's skins as scene templates, one per skin number. Each template's root holds a
 * lock look, an unlock burst that starts hidden, and the skin's model, with an Animator on the
 * root for the carousel movement. The burst has its own Animator and particles, so it runs apart
 * from the carousel.
 */
#include "content/menu/menu_skins.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "content/menu/skin_animation.h"
#include "content/palette.h"
#include "content/shapes.h"
#include "engine/media/animator.h"
#include "engine/media/particle_system.h"
#include "engine/render/shape_mesh.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::ShapeKind;
using engine::Vec3;

// The ring radius is multiplied by the burst's scale, so the sparks travel from 6 x 0.3 = 1.8 out
// to 6 x 1.8 = 10.8 units from the centre.
constexpr int kSparks = 12;
constexpr float kSparkRing = 6;
constexpr float kBurstStartScale = 0.3f;
constexpr float kBurstEndScale = 1.8f;

/// A dark veil over the whole look and a padlock in front of it.
void lockLook(SceneObject& lock) {
  // The veil's size follows kMenuSkinReach, so it grows with the largest look, and its alpha of
  // 0.55 keeps the skin visible through it.
  addPart(lock, "velo", ShapeKind::Sphere, {0, 0, 0}, Vec3{2 * kMenuSkinReach + 0.5f}, {0.05f, 0.05f, 0.08f, 0.55f});
  SceneObject& padlock = lock.createChild("candado");
  // One unit beyond the look's reach on +z, the side the look faces, so the lock isn't buried in
  // the model.
  padlock.transform().setLocalPosition({0, -0.8f, kMenuSkinReach + 1});
  addPart(padlock, "caja", ShapeKind::Box, {0, 0, 0}, {3.4f, 2.8f, 1.0f}, palette::kGold);
  addPart(padlock, "cerradura", ShapeKind::Cylinder, {0, 0.2f, 0.5f}, {0.6f, 0.2f, 0.6f}, palette::kBlack,
          engine::eulerDegrees(90, 0, 0));
  for (const float side : {-1.0f, 1.0f}) {
    addPart(padlock, side < 0 ? "argollaIzquierda" : "argollaDerecha", ShapeKind::Cylinder, {side * 1.1f, 2.0f, 0},
            {0.45f, 1.8f, 0.45f}, palette::kSteel);
  }
  // Turned a quarter about z to lie across the two legs. Its 2.65 is the 2.2 between their centres
  // plus one thickness of 0.45.
  addPart(padlock, "argollaArriba", ShapeKind::Capsule, {0, 2.9f, 0}, {0.45f, 2.65f, 0.45f}, palette::kSteel,
          engine::eulerDegrees(0, 0, 90));
}

/// Sparks in a ring round the look with gold particles; they fly apart and fade when shown.
void unlockBurst(SceneObject& burst) {
  for (int i = 0; i < kSparks; ++i) {
    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kSparks;
    addPartObject(burst, "chispa" + std::to_string(i), ShapeKind::Sphere,
            {kSparkRing * std::cos(angle), kSparkRing * std::sin(angle), 0}, Vec3{i % 2 == 0 ? 1.1f : 0.7f},
            i % 3 == 0 ? palette::kWhite : palette::kGold);
  }
  burst.add<engine::ParticleSystem>(engine::ParticleDef{.look = {.colour = palette::kGold,
                                                                 .ratePerSecond = 60,
                                                                 .lifetimeSeconds = 0.6f,
                                                                 .speed = 12,
                                                                 .spreadDegrees = 180,
                                                                 .size = 0.5f},
                                                        .playOnEnable = true});
  burst.add<engine::Animator>(engine::AnimatorDef{
      .states = {{.name = kBurstState,
                  .lengthSeconds = kBurstSeconds,
                  .loop = false,
                  .pose = [](SceneObject& sparks, double seconds) {
                    // Clamping holds the last pose, full size and invisible, if the time runs past
                    // the burst's length.
                    const float u = static_cast<float>(std::clamp(seconds / kBurstSeconds, 0.0, 1.0));
                    // Eases out, fast at first and slow at the end: halfway through, `grow` is
                    // already 0.75 and the scale 1.425.
                    const float grow = 1 - (1 - u) * (1 - u);
                    sparks.transform().setLocalScale(
                        Vec3{kBurstStartScale + (kBurstEndScale - kBurstStartScale) * grow});
                    for (std::size_t i = 0; i < sparks.childCount(); ++i) {
                      if (auto* mesh = sparks.child(i)->get<engine::ShapeMesh>()) {
                        engine::Colour c = mesh->colour();
                        // Only alpha changes, so white and gold sparks keep their colours. It is
                        // computed from the time, not from the previous alpha, so a replay starts
                        // opaque again.
                        c.a = 1 - u;
                        mesh->setColour(c);
                      }
                    }
                  }}}});
}

}  // namespace

engine::SceneTemplate menuSkin(int skin) {
  // The lambda captures `skin` by value, because it may run long after this call has returned.
  return engine::SceneTemplate{
      .name = std::string(skinName(skin)), .build = [skin](SceneObject& root) {
        const engine::Quat facing = engine::eulerDegrees(0, kSkinRestTurnDegrees, 0);
        root.transform().setLocalPosition(kSkinRestPosition);
        root.transform().setLocalRotation(facing);
        lockLook(root.createChild("bloqueo"));
        SceneObject& burst = root.createChild("desbloqueo");
        unlockBurst(burst);
        // Hidden once it is fully built; the particles are set to play on enable, so activating
        // this object is what starts them.
        burst.setActive(false);
        // The look faces its own -x; turned a quarter about y, that is the root's +z.
        SceneObject& model = root.createChild("modelo");
        model.transform().setLocalRotation(engine::eulerDegrees(0, 90, 0));
        model.transform().setLocalScale(Vec3{kMenuSkinScale});
        buildSkin(model, skin);
        // The states get the same position and rotation that were set on the root above, so the
        // rest pose and the starting placement agree. Moving the root carries the lock and the
        // burst along with the model.
        root.add<engine::Animator>(engine::AnimatorDef{.states = skinCarouselStates(kSkinRestPosition, facing),
                                                       .defaultState = kSkinRestState});
      }};
}

std::vector<engine::SceneTemplate> menuSkins() {
  std::vector<engine::SceneTemplate> skins;
  // Pushed in number order, so a skin's index in the list is its skin number.
  for (int skin = 0; skin < kSkinCount; ++skin) skins.push_back(menuSkin(skin));
  return skins;
}

}  // namespace content
