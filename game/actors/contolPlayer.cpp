// Contact rules of the flung virus. A contact begin tests the other object's tag in a fixed
// order (a tag matches at most one rule); landings run the steps L1..L5 in order:
//   L1 flags ("Levitar" 1, "Tiro" 0, then "Mascara" or "Azafata" 1), L2 `persona`,
//   L3 infection (not on a masked passenger), L4 rig under the person's root, L5 landing point.
// The virus carries a trigger and a solid collider, so one touch of a trigger zone is heard
// once per virus collider; every rule gives the same result when heard twice.
//
// The rig is found as the nearest object from the virus upward that carries the Body (the
// body the virus flies with), never by the virus's root: between a landing and the
// controller's departure step that root is the person landed on. A person whose hierarchy
// lacks a part the landing walks (the third ancestor, its marker, the root's anchor) gets no
// step for that part; the other steps still run. The rig itself never counts as an anchor,
// though it becomes child 1 of a root that had one child. With no person to circle (a
// "Levitar" of 1 that no landing wrote) the orbit is skipped.

#include "game/actors/contolPlayer.h"

#include <glm/geometric.hpp>
#include <string_view>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/prefs/pref_store.h"
#include "game/level/seat_code.h"
#include "game/state/pref_keys.h"
#include "game/state/tags.h"

namespace game {

namespace {

constexpr float kOrbitRadius = 4.0f;
constexpr float kShortestDirection = 0.00001f;
constexpr float kInfectionEffectSeconds = 0.9f;
constexpr engine::Vec3 kOrbitAxis{0, 1, 0};
constexpr engine::Vec3 kSpinAxis{0, 0, -1};
constexpr const char* kVehicle = "vehicle";

engine::SceneObject* thirdAncestor(engine::SceneObject& object) {
  engine::SceneObject* a = object.parent();
  if (a) a = a->parent();
  if (a) a = a->parent();
  return a;
}

bool isAncestorOrSelf(const engine::SceneObject& candidate, const engine::SceneObject& object) {
  for (const engine::SceneObject* o = &object; o; o = o->parent()) {
    if (o == &candidate) return true;
  }
  return false;
}

}  // namespace

engine::Routine contolPlayer::controlMes(float temps, engine::ObjectHandle child) {
  co_await engine::waitSeconds(temps);
  if (child) child->setActive(false);
}

void contolPlayer::onCreate() {
  engine::PrefStore& prefs = world().prefs();
  levitar_ = prefs.slot(keys::kLevitar);
  tiro_ = prefs.slot(keys::kTiro);
}

void contolPlayer::onFrame() {
  const auto frameSeconds = static_cast<float>(world().frameSeconds());
  engine::Transform& virus = object().transform();

  if (levitar_.getInt() == 1 && persona) {
    const engine::Vec3 centre = persona->transform().position();
    const engine::Vec3 offset = virus.position() - centre;
    const float length = glm::length(offset);
    virus.setPosition(length < kShortestDirection ? centre : centre + offset / length * kOrbitRadius);
    virus.rotateAround(centre, kOrbitAxis, speed * frameSeconds);
  }
  if (tiro_.getInt() == 1) {
    virus.rotateAround(virus.position(), kSpinAxis, speedVirus * frameSeconds);
  }
}

void contolPlayer::onTriggerBegin(engine::SceneObject& other) {
  engine::PrefStore& prefs = world().prefs();
  const bool free = prefs.getInt(keys::kLevitar) == 0;
  if (other.compareTag(tags::kMapa)) {
    lose(kVehicle, other);
  } else if (other.compareTag(tags::kPargela)) {
    if (free) land(other, Perch::Passenger);
  } else if (other.compareTag(tags::kMascara)) {
    if (free) land(other, Perch::Masked);
  } else if (other.compareTag(tags::kAzafata)) {
    if (free) land(other, Perch::Attendant);
  } else if (other.compareTag(tags::kVientoDerecha)) {
    prefs.setInt(keys::kVientoDerecha, 1);
  } else if (other.compareTag(tags::kVientoIzquierda)) {
    prefs.setInt(keys::kVientoIzquierda, 1);
  } else if (other.compareTag(tags::kCirculo)) {
    other.setActive(false);
  } else if (other.compareTag(tags::kFumigador)) {
    lose("fumigator", other);
  }
}

void contolPlayer::onTriggerContinue(engine::SceneObject& other) {
  if (!other.compareTag(tags::kAzafata)) return;
  persona = other.handle();
  writeLandingPoint(other);
}

void contolPlayer::onTriggerEnd(engine::SceneObject& other) {
  engine::PrefStore& prefs = world().prefs();
  if (other.compareTag(tags::kVientoDerecha)) {
    prefs.setInt(keys::kVientoDerecha, 0);
  } else if (other.compareTag(tags::kVientoIzquierda)) {
    prefs.setInt(keys::kVientoIzquierda, 0);
  } else if (other.compareTag(tags::kLimite)) {
    lose("bounds", other);
  }
}

void contolPlayer::onSolidBegin(engine::SceneObject& other) {
  if (other.compareTag(tags::kMapa)) lose(kVehicle, other);
}

void contolPlayer::lose(const char* cause, engine::SceneObject& other) {
  engine::PrefStore& prefs = world().prefs();
  if (prefs.getInt(keys::kLevitar) != 2) {
    engine::SceneObject& root = other.root();
    lastLoss_ = Loss{cause, &root == &other ? other.name() : root.name() + "/" + other.name()};
  }
  prefs.setInt(keys::kLevitar, 2);
  prefs.setInt(keys::kTiro, 0);
}

void contolPlayer::land(engine::SceneObject& other, Perch perch) {
  engine::PrefStore& prefs = world().prefs();
  prefs.setInt(keys::kLevitar, 1);
  prefs.setInt(keys::kTiro, 0);
  if (perch == Perch::Masked) prefs.setInt(keys::kMascara, 1);
  if (perch == Perch::Attendant) prefs.setInt(keys::kAzafata, 1);

  persona = other.handle();
  const engine::SceneObject& person = other.root();
  const SeatCode* seat = person.get<SeatCode>();
  lastLanding_ = Landing{person.name(), seat ? seat->code() : -1};

  if (perch != Perch::Masked) infect(other);

  // Taken before the rig joins the root, so that the rig never stands in for a missing anchor.
  engine::SceneObject* anchor = landingAnchor(other);
  attachRig(other);
  if (anchor) writeAnchor(*anchor);
}

void contolPlayer::infect(engine::SceneObject& other) {
  engine::SceneObject* person = thirdAncestor(other);
  engine::SceneObject* effect = person ? person->child(0) : nullptr;
  engine::SceneObject* marker = person ? person->child(1) : nullptr;
  if (!effect || !marker) return;

  engine::PrefStore& prefs = world().prefs();
  if (marker->activeSelf()) {
    prefs.setInt(keys::kContar, 0);
    return;
  }
  effect->setActive(true);
  startRoutine(controlMes(kInfectionEffectSeconds, effect->handle()));
  marker->setActive(true);
  prefs.setInt(keys::kContar, 1);
}

void contolPlayer::attachRig(engine::SceneObject& other) {
  engine::SceneObject* rig = nullptr;
  for (engine::SceneObject* o = &object(); o && !rig; o = o->parent()) {
    if (o->get<engine::Body>()) rig = o;
  }
  if (rig) rig->setParent(&other.root(), true);
}

engine::SceneObject* contolPlayer::landingAnchor(engine::SceneObject& other) {
  engine::SceneObject* anchor = other.root().child(1);
  if (!anchor || isAncestorOrSelf(*anchor, object())) return nullptr;
  return anchor;
}

void contolPlayer::writeLandingPoint(engine::SceneObject& other) {
  if (engine::SceneObject* anchor = landingAnchor(other)) writeAnchor(*anchor);
}

void contolPlayer::writeAnchor(engine::SceneObject& anchor) {
  engine::PrefStore& prefs = world().prefs();
  const engine::Vec3 point = anchor.transform().position();
  prefs.setFloat(keys::kXpos, point.x);
  prefs.setFloat(keys::kYpos, point.y);
  prefs.setFloat(keys::kZpos, point.z);
}

}  // namespace game
