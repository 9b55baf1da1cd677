/*
 * Walks an object back and forth along x between its starting place and a stored checkpoint,
 * stopping to turn at each end. onFrame() moves it and, on arrival, stops it and starts
 * animacionGirar(), which sets it walking again after the wait. A nonzero pause flag skips the
 * frame's movement and disables the animator.
 */
#include "game/actors/controlMover.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/media/animator.h"
#include "engine/prefs/pref_store.h"
#include "game/state/pref_keys.h"

namespace game {

namespace {
constexpr float kTurnSeconds = 1.5f;
constexpr float kFacingAtStartDegrees = -90.0f;
constexpr float kFacingAtFarPointDegrees = 90.0f;
constexpr int kLayer = 0;
}  // namespace

engine::Animator* controlMover::animator() {
  // Which animator the subtree holds first changes only with its objects or their components.
  const std::pair now{world().hierarchyVersion(), world().componentsVersion()};
  if (now != animatorFoundAt_) {
    animator_ = object().getInSubtree<engine::Animator>();
    animatorFoundAt_ = now;
  }
  return animator_;
}

void controlMover::onCreate() {
  const engine::Vec3 start = object().transform().position();
  // Read once, whereas the pause flag is read through its slot on every frame.
  checkPoint1 = world().prefs().getFloat(keys::kCheckPoint1);
  pausaAzafata_ = world().prefs().slot(keys::kPausaAzafata);
  checkPoint2 = start.x;
  waypoint = {checkPoint1, start.y, start.z};
}

void controlMover::onFrame() {
  engine::Animator* controller = animator();
  if (pausaAzafata_.getInt() != 0) {
    if (controller) controller->setEnabled(false);
    pausado = true;
    return;
  }
  // Enables the animator only on the first frame after a pause.
  if (pausado) {
    if (controller) controller->setEnabled(true);
    pausado = false;
  }

  engine::Transform& walker = object().transform();
  if (mover) {
    const float step = speed * static_cast<float>(world().frameSeconds());
    walker.setPosition(engine::moveTowards(walker.position(), waypoint, step));
  }
  const engine::Vec3 here = walker.position();
  if (!engine::nearlyEqual(here, waypoint)) return;

  mover = false;
  if (controller) controller->play("Girar", kLayer, 0);
  // Exact comparison works because waypoint.x is copied unchanged from one of the two ends. With a
  // start at 2 and checkPoint1 at 10, arriving at 10 gives a facing of 90 and a next x of 2.
  const bool backAtStart = waypoint.x == checkPoint2;
  const float facing = backAtStart ? kFacingAtStartDegrees : kFacingAtFarPointDegrees;
  const float nextX = backAtStart ? checkPoint1 : checkPoint2;
  startRoutine(animacionGirar(kTurnSeconds, facing));
  // Moving the waypoint at once makes the arrival test fail on the next frame, so one arrival
  // starts one turn, provided the ends are not nearly equal.
  waypoint = {nextX, here.y, here.z};
}

engine::Routine controlMover::animacionGirar(float temps, float rotar) {
  co_await engine::waitSeconds(temps);
  mover = true;
  // Looked up again because the subtree may have changed during the wait.
  if (engine::Animator* controller = animator()) controller->play("Andar", kLayer, 0);
  object().transform().setRotation(engine::eulerDegrees(0, rotar, 0));
}

}  // namespace game
