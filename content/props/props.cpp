#include "content/props/props.h"

#include <cmath>
#include <numbers>

#include "content/palette.h"
#include "content/shapes.h"
#include "engine/media/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/render/shape_mesh.h"
#include "game/actors/controlFumigador.h"
#include "game/state/tags.h"

namespace content {

namespace {

using engine::Colour;
using engine::SceneObject;
using engine::ShapeKind;
using engine::Vec3;

constexpr Vec3 kFanHousing{7, 7, 3};
constexpr float kFanRodLength = 16;  ///< up from the housing into the ceiling above
constexpr Colour kFanBody{0.85f, 0.86f, 0.88f, 1};
constexpr Colour kFanBlade{0.3f, 0.55f, 0.85f, 1};
constexpr Colour kWindLook{0.8f, 0.92f, 1.0f, 0.12f};
constexpr Colour kSprayLook{0.75f, 0.95f, 0.72f, 0.3f};

}  // namespace

engine::SceneTemplate wallFan(std::string_view windTag) {
  return engine::SceneTemplate{
      .name = "ventilador" + std::string(windTag), .build = [tag = std::string(windTag)](SceneObject& root) {
        addSolidBox(root, "carcasa", {0, 0, 0}, kFanHousing, kFanBody);
        addPart(root, "barra", ShapeKind::Cylinder, {0, kFanHousing.y * 0.5f + kFanRodLength * 0.5f, -0.5f},
                {0.8f, kFanRodLength, 0.8f}, palette::kSteel);
        const engine::Quat facing = engine::eulerDegrees(90, 0, 0);  // the cylinders' y along +z
        addPart(root, "rejilla", ShapeKind::Cylinder, {0, 0, kFanHousing.z * 0.5f + 0.2f}, {6.4f, 0.4f, 6.4f},
                Colour{0.6f, 0.62f, 0.66f, 0.6f}, facing);
        for (int blade = 0; blade < 3; ++blade) {
          addPart(root, "aspa" + std::to_string(blade), ShapeKind::Box, {0, 0, kFanHousing.z * 0.5f + 0.05f},
                  {1.2f, 5.6f, 0.2f}, kFanBlade, engine::eulerDegrees(0, 0, 60.0f * static_cast<float>(blade)));
        }
        addPart(root, "eje", ShapeKind::Sphere, {0, 0, kFanHousing.z * 0.5f + 0.4f}, {1.2f, 1.2f, 1.2f},
                palette::kDarkGrey);
        SceneObject& wind = addTriggerBox(root, "viento", {0, 0, kFanHousing.z * 0.5f + kWindReach * 0.5f},
                                          {kWindWidth, kWindWidth, kWindReach}, tag, kWindLook);
        // A few streaks in the air so the zone reads as moving air.
        for (int streak = 0; streak < 4; ++streak) {
          const float angle = static_cast<float>(streak) * std::numbers::pi_v<float> * 0.5f;
          addPart(wind, "rafaga" + std::to_string(streak), ShapeKind::Box,
                  {3.5f * std::cos(angle), 3.5f * std::sin(angle), 2.0f * static_cast<float>(streak - 2)},
                  {0.2f, 0.2f, kWindReach * 0.6f}, Colour{1, 1, 1, 0.35f});
        }
      }};
}

engine::SceneTemplate ceilingFumigator() {
  return engine::SceneTemplate{
      .name = "fumigadorTecho", .build = [](SceneObject& root) {
        addSolidBox(root, "carcasa", {0, 0, kFumigatorHousingDepth * 0.5f}, {8, 8, kFumigatorHousingDepth},
                    Colour{0.9f, 0.75f, 0.1f, 1});
        addPart(root, "aviso", ShapeKind::Box, {0, 4.05f, kFumigatorHousingDepth * 0.5f}, {5, 0.1f, 1.2f},
                palette::kBlack);
        // The nozzle's +y is the root's -z: straight down under the ceiling.
        SceneObject& nozzle = addPart(root, "boquilla", ShapeKind::Cylinder, {0, 0, -1}, {2.4f, 2, 2.4f},
                                      palette::kDarkGrey, engine::eulerDegrees(-90, 0, 0));
        auto& particles =
            nozzle.add<engine::ParticleSystem>(engine::ParticleDef{.look = {.colour = Colour{0.8f, 1.0f, 0.75f, 0.6f},
                                                                            .ratePerSecond = 80,
                                                                            .lifetimeSeconds = 1.1f,
                                                                            .speed = 25,
                                                                            .spreadDegrees = 14,
                                                                            .size = 0.7f}});
        SceneObject& spray = nozzle.createChild("fumigador");
        spray.setTag(game::tags::kFumigador);
        const float reach = kSprayReach - 2;
        spray.add<engine::CapsuleCollider>(engine::CapsuleColliderDef{
            .center = {0, 1 + reach * 0.5f, 0}, .radius = 5, .height = reach, .trigger = true});
        addPart(spray, "chorro", ShapeKind::Cylinder, {0, 1 + reach * 0.25f, 0}, {6, reach * 0.5f, 6}, kSprayLook);
        addPart(spray, "nube", ShapeKind::Cylinder, {0, 1 + reach * 0.75f, 0}, {10, reach * 0.5f, 10}, kSprayLook);
        spray.setActive(false);
        auto& script = root.add<game::controlFumigador>();
        script.fumigador = spray.handle();
        script.particle = nozzle.handleTo(particles);
      }};
}

engine::SceneObject& addRespawnCircle(engine::SceneObject& parent, std::string name, engine::Vec3 at,
                                      float headingDegrees) {
  SceneObject& circle = parent.createChild(std::move(name));
  circle.transform().setLocalPosition(at);
  circle.transform().setLocalRotation(engine::eulerDegrees(0, headingDegrees, 0));
  circle.setTag(game::tags::kCirculo);
  circle.add<engine::SphereCollider>(engine::SphereColliderDef{.radius = kCircleRadius, .trigger = true});
  // The ring stands in the y-z plane, facing along x.
  addPart(circle, "disco", ShapeKind::Cylinder, {0, 0, 0}, {2 * kCircleRadius, 0.15f, 2 * kCircleRadius},
          Colour{1.0f, 0.9f, 0.3f, 0.2f}, engine::eulerDegrees(0, 0, 90));
  constexpr int kLights = 12;
  for (int i = 0; i < kLights; ++i) {
    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kLights;
    addPart(circle, "luz" + std::to_string(i), ShapeKind::Sphere,
            {0, kCircleRadius * std::cos(angle), kCircleRadius * std::sin(angle)}, {0.6f, 0.6f, 0.6f},
            i % 2 == 0 ? palette::kYellow : Colour{1.0f, 0.6f, 0.15f, 1});
  }
  return circle;
}

}  // namespace content
