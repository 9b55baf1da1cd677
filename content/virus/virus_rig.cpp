/*
 * Assembles a fixed scene subtree: a body at the root, with the virus and the camera as its
 * children, so moving the root carries both. The caller gets plain pointers to those objects,
 * usable only while the objects exist, and the template runs the same builder but drops the
 * pointers.
 */
#include "content/virus/virus_rig.h"

#include "content/virus/floor_shadow.h"
#include "content/virus/skins.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/actors/contolPlayer.h"
#include "game/menu/controlBicho.h"

namespace content {

VirusRig buildVirusRig(engine::SceneObject& rig) {
  rig.setName("virusICamara");
  rig.transform().setLocalPosition(kRigStart);
  rig.add<engine::Body>();

  engine::SceneObject& virus = rig.createChild("virus");
  virus.add<engine::SphereCollider>(engine::SphereColliderDef{.radius = kVirusTriggerRadius, .trigger = true});
  // The trigger reaches 1.2 - 1.0 = 0.2 units past this solid sphere, so something approaching
  // from outside overlaps the trigger before it touches the body.
  virus.add<engine::SphereCollider>(engine::SphereColliderDef{.radius = kVirusSolidRadius});
  auto& player = virus.add<game::contolPlayer>();
  player.speed = kOrbitDegreesPerSecond;
  player.speedVirus = kSpinDegreesPerSecond;
  engine::SceneObject& looks = virus.createChild("modelo").createChild("aspecto");
  engine::SceneObject& alive = looks.createChild("vivo");
  alive.add<game::controlBicho>().bicho = skinTemplates();
  engine::SceneObject& dead = looks.createChild("muerto");
  buildDeadLook(dead);
  // The dead look is built up front and switched off, so a fresh rig starts with the living one.
  dead.setActive(false);
  addFloorShadow(virus);

  engine::SceneObject& camara = rig.createChild("camara");
  camara.transform().setLocalPosition(kCameraStart);
  camara.transform().setLocalRotation(engine::eulerDegrees(kCameraPitchDegrees, 90, 0));
  camara.add<engine::Camera>(engine::CameraDef{.fieldOfViewDegrees = 60, .nearPlane = 0.3f, .farPlane = 2500});
  return VirusRig{.rig = &rig, .virus = &virus, .camara = &camara};
}

engine::SceneTemplate virusRigTemplate() {
  return engine::SceneTemplate{.name = "virusICamara", .build = [](engine::SceneObject& rig) { buildVirusRig(rig); }};
}

}  // namespace content
