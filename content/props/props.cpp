/*
 * Builds the level's hazards and respawn rings out of primitive shapes, trigger colliders and
 * particle systems. wallFan and ceilingFumigator return templates whose build function fills an
 * empty root later, while addRespawnCircle adds its object to a parent at once. What the player
 * sees and what the triggers cover are separate parts sized from the same constants, so reach and
 * radius stay in step. The fan works along its root's +z; the fumigator sprays along its root's -z
 * and hands its spray and particles to a controlFumigador script.
 */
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

// Full size of the box, centred on the root's origin, so its faces lie at half of each number: the
// front is at z = 1.5.
constexpr Vec3 kFanHousing{7, 7, 3};
constexpr float kFanRodLength = 16;  ///< up from the housing into the ceiling above
constexpr Colour kFanBody{0.85f, 0.86f, 0.88f, 1};
constexpr Colour kFanBlade{0.25f, 0.55f, 0.95f, 1};
constexpr Colour kFanGuard{0.22f, 0.23f, 0.26f, 1};
constexpr Colour kFanBack{0.12f, 0.13f, 0.16f, 1};
constexpr float kFanFront = kFanHousing.z * 0.5f;  ///< the housing's front face, on its +z
constexpr Colour kWindLook{0.75f, 0.9f, 1.0f, 0.1f};
constexpr Colour kGustLook{0.94f, 0.98f, 1.0f, 0.6f};
constexpr Colour kSprayLook{0.96f, 0.96f, 0.78f, 0.26f};
constexpr Colour kSprayCore{1.0f, 1.0f, 0.86f, 0.42f};
constexpr Colour kSprayParticles{1.0f, 1.0f, 0.9f, 0.75f};
constexpr Colour kCanister{0.88f, 0.2f, 0.1f, 1};
constexpr Colour kLampLit{1.0f, 0.45f, 0.1f, 1};

/// The fan as seen from in front: a dark back plate, four broad blades about a hub and a round
/// guard with a cross of wires over them, all on the housing's front face.
void addFanFace(SceneObject& root) {
  const engine::Quat facing = engine::eulerDegrees(90, 0, 0);  // the cylinders' y along +z
  addPart(root, "fondo", ShapeKind::Cylinder, {0, 0, kFanFront + 0.1f}, {6.4f, 0.2f, 6.4f}, kFanBack, facing);
  for (int blade = 0; blade < 4; ++blade) {
    const float degrees = 90.0f * static_cast<float>(blade) + 20;
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    // The offset (-sin, cos) is the blade's own +y after the same turn, which keeps its long axis
    // pointing out from the hub. With its centre 1.55 out and a half-length of 1.5, a blade
    // reaches from 0.05 to 3.05, short of the guard's 3.2.
    addPart(root, "aspa" + std::to_string(blade), ShapeKind::Sphere,
            {1.55f * -std::sin(radians), 1.55f * std::cos(radians), kFanFront + 0.45f}, {1.9f, 3.0f, 0.3f}, kFanBlade,
            engine::eulerDegrees(0, 0, degrees));
  }
  addPart(root, "eje", ShapeKind::Sphere, {0, 0, kFanFront + 0.6f}, {1.3f, 1.3f, 1.0f}, palette::kDarkGrey);
  constexpr int kRingPieces = 16;
  constexpr float kGuardRadius = 3.2f;
  for (int i = 0; i < kRingPieces; ++i) {
    const float degrees = 360.0f * static_cast<float>(i) / kRingPieces;
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    // Each box is long in y and turned by its own angle, so it lies along the circle. Sixteen
    // pieces at radius 3.2 sit about 1.25 apart and are 1.35 long, so neighbours overlap; fewer
    // pieces or a larger radius need longer boxes.
    addPart(root, "aro" + std::to_string(i), ShapeKind::Box,
            {kGuardRadius * std::cos(radians), kGuardRadius * std::sin(radians), kFanFront + 0.9f},
            {0.35f, 1.35f, 0.35f}, kFanGuard, engine::eulerDegrees(0, 0, degrees));
  }
  // Each wire spans the whole diameter, so turns of 0, 45, 90 and 135 degrees are enough for eight
  // spokes. Their depth clears the blades, whose front is at kFanFront + 0.6.
  for (int wire = 0; wire < 4; ++wire) {
    addPart(root, "rejilla" + std::to_string(wire), ShapeKind::Box, {0, 0, kFanFront + 0.95f},
            {2 * kGuardRadius, 0.14f, 0.14f}, kFanGuard, engine::eulerDegrees(0, 0, 45.0f * static_cast<float>(wire)));
  }
}

/// Black and yellow warning stripes round the housing's underside (the root's -z side).
void addHazardMarks(SceneObject& root) {
  // Half the width of the 8 by 8 housing that ceilingFumigator builds; the two must change
  // together or the stripes leave the edges.
  constexpr float kHalf = 4;
  for (int i = 0; i < 4; ++i) {
    const float along = -3 + 2.0f * static_cast<float>(i);
    for (float side : {-1.0f, 1.0f}) {
      // The stripes are 0.1 thick and centred at z -0.06, so they stop 0.01 short of the housing's
      // underside at z = 0 and no two faces share a plane.
      addPart(root, "franjaX" + std::to_string(i) + (side < 0 ? "a" : "b"), ShapeKind::Box,
              {along, side * (kHalf - 0.6f), -0.06f}, {0.8f, 1.1f, 0.1f}, palette::kBlack,
              engine::eulerDegrees(0, 0, 35));
      addPart(root, "franjaY" + std::to_string(i) + (side < 0 ? "a" : "b"), ShapeKind::Box,
              {side * (kHalf - 0.6f), along, -0.06f}, {1.1f, 0.8f, 0.1f}, palette::kBlack,
              engine::eulerDegrees(0, 0, 35));
    }
  }
}

/// A red canister round the nozzle, banded black and yellow, with a dark tip below it.
void addCanister(SceneObject& root, engine::Quat down) {
  // `down` turns the cylinders' y to the root's -z, so this one fills z 0 to -2.8, starting at the
  // housing. The bands are 4.2 across against its 4, which lets them show round the outside.
  addPart(root, "bote", ShapeKind::Cylinder, {0, 0, -1.4f}, {4, 2.8f, 4}, kCanister, down);
  addPart(root, "banda", ShapeKind::Cylinder, {0, 0, -1.0f}, {4.2f, 0.5f, 4.2f}, palette::kBlack, down);
  addPart(root, "bandaAviso", ShapeKind::Cylinder, {0, 0, -1.6f}, {4.2f, 0.5f, 4.2f}, palette::kWarningYellow, down);
  addPart(root, "punta", ShapeKind::Cylinder, {0, 0, -3.2f}, {1.6f, 0.9f, 1.6f}, palette::kBlack, down);
}

}  // namespace

engine::SceneTemplate wallFan(std::string_view windTag) {
  // The tag is copied into the lambda because build may run after the characters behind `windTag`
  // are gone. It is also part of the template's name, so fans with different tags get different
  // names.
  return engine::SceneTemplate{
      .name = "ventilador" + std::string(windTag), .build = [tag = std::string(windTag)](SceneObject& root) {
        addSolidBox(root, "carcasa", {0, 0, 0}, kFanHousing, kFanBody);
        addPart(root, "barra", ShapeKind::Cylinder, {0, kFanHousing.y * 0.5f + kFanRodLength * 0.5f, -0.5f},
                {0.8f, kFanRodLength, 0.8f}, palette::kSteel);
        addFanFace(root);
        // Centred half its reach beyond the front face, so the wind begins exactly at the housing
        // and ends kWindReach further on.
        SceneObject& wind = addTriggerBox(root, "viento", {0, 0, kFanFront + kWindReach * 0.5f},
                                          {kWindWidth, kWindWidth, kWindReach}, tag, kWindLook);
        // A few still streaks in the air, and moving ones blown out of the fan along +z.
        for (int streak = 0; streak < 4; ++streak) {
          const float angle = static_cast<float>(streak) * std::numbers::pi_v<float> * 0.5f;
          addPart(wind, "rafaga" + std::to_string(streak), ShapeKind::Box,
                  {3.5f * std::cos(angle), 3.5f * std::sin(angle), 2.0f * static_cast<float>(streak - 2)},
                  {0.2f, 0.2f, kWindReach * 0.6f}, Colour{1, 1, 1, 0.35f});
        }
        SceneObject& gust = root.createChild("corriente");
        gust.transform().setLocalPosition({0, 0, kFanFront + 0.6f});
        gust.transform().setLocalRotation(engine::eulerDegrees(90, 0, 0));  // its y along +z
        constexpr float kGustSeconds = 0.8f;
        // Speed times lifetime equals kWindReach, so a streak fades out after travelling the
        // length of the wind box. At 30 a second for 0.8 seconds, about 24 are in the air at once.
        gust.add<engine::ParticleSystem>(engine::ParticleDef{.look = {.colour = kGustLook,
                                                                      .ratePerSecond = 30,
                                                                      .lifetimeSeconds = kGustSeconds,
                                                                      .speed = kWindReach / kGustSeconds,
                                                                      .spreadDegrees = 11,
                                                                      .size = 0.3f,
                                                                      .streakLength = 3.5f},
                                                             .playOnEnable = true});
      }};
}

engine::SceneTemplate ceilingFumigator() {
  return engine::SceneTemplate{
      .name = "fumigadorTecho", .build = [](SceneObject& root) {
        // Raised by half its depth, so the root's origin lies on the underside and everything that
        // hangs below it has a negative z.
        addSolidBox(root, "carcasa", {0, 0, kFumigatorHousingDepth * 0.5f}, {8, 8, kFumigatorHousingDepth},
                    palette::kWarningYellow);
        addPart(root, "aviso", ShapeKind::Box, {0, 4.05f, kFumigatorHousingDepth * 0.5f}, {5, 0.1f, 1.2f},
                palette::kBlack);
        addHazardMarks(root);
        // The nozzle's +y is the root's -z: straight down under the ceiling.
        const engine::Quat down = engine::eulerDegrees(-90, 0, 0);
        // The nozzle fills z 0 to -2 and is narrower than the canister, which hides it. It matters
        // as the frame for the spray: its children measure y downwards from z = -1.
        SceneObject& nozzle =
            addPartObject(root, "boquilla", ShapeKind::Cylinder, {0, 0, -1}, {2.4f, 2, 2.4f}, palette::kDarkGrey, down);
        addCanister(root, down);
        // The particles sit on the nozzle, not on the spray object, so switching the spray off
        // does not deactivate them too. Unlike the fan's gust, they do not ask to play on enable.
        auto& particles = nozzle.add<engine::ParticleSystem>(engine::ParticleDef{.look = {.colour = kSprayParticles,
                                                                                          .ratePerSecond = 110,
                                                                                          .lifetimeSeconds = 1.1f,
                                                                                          .speed = 25,
                                                                                          .spreadDegrees = 15,
                                                                                          .size = 1.1f,
                                                                                          .streakLength = 1.6f}});
        SceneObject& spray = nozzle.createChild("fumigador");
        spray.setTag(game::tags::kFumigador);
        // The 2 is the nozzle's offset of 1 below the root plus the 1 from its centre to its lower
        // end, where the spray starts. The trigger therefore ends kSprayReach below the root's
        // origin.
        const float reach = kSprayReach - 2;
        spray.add<engine::CapsuleCollider>(engine::CapsuleColliderDef{
            .center = {0, 1 + reach * 0.5f, 0}, .radius = 5, .height = reach, .trigger = true});
        // The two cylinders split the reach in half, 6 wide and then 10 wide, so the picture
        // spreads on its way down while the trigger keeps its radius of 5 throughout.
        addPart(spray, "chorro", ShapeKind::Cylinder, {0, 1 + reach * 0.25f, 0}, {6, reach * 0.5f, 6}, kSprayCore);
        addPart(spray, "nube", ShapeKind::Cylinder, {0, 1 + reach * 0.75f, 0}, {10, reach * 0.5f, 10}, kSprayLook);
        // Lamps that are lit only while it sprays.
        for (float side : {-1.0f, 1.0f}) {
          addPart(spray, side < 0 ? "pilotoIzquierdo" : "pilotoDerecho", ShapeKind::Sphere, {side * 3.2f, 0.4f, 0},
                  {1.3f, 1.3f, 1.3f}, kLampLit);
        }
        // The spray starts inactive, trigger and lamps included; nothing in this build switches it
        // on, and the script receives the handle to it.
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
  // A sphere, although the ring drawn is a thin disc: the trigger reaches kCircleRadius in front
  // of the ring and behind it as well.
  circle.add<engine::SphereCollider>(engine::SphereColliderDef{.radius = kCircleRadius, .trigger = true});
  // The ring stands in the y-z plane, facing along x.
  addPart(circle, "disco", ShapeKind::Cylinder, {0, 0, 0}, {2 * kCircleRadius, 0.15f, 2 * kCircleRadius},
          Colour{1.0f, 0.9f, 0.3f, 0.2f}, engine::eulerDegrees(0, 0, 90));
  // An even count keeps the two colours alternating all the way round; with an odd one the last
  // light would match the first beside it.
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
