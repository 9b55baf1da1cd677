#pragma once
// The script on the flung virus model. It turns the virus's contacts into flags of the
// preference store (read by the level controller on its next physics tick), orbits the person
// it sits on, spins in flight, and on a landing attaches the whole rig to that person and
// shows the infection.
//
// The people it lands on follow one hierarchy: the tagged object O has at least three
// ancestors; O's third ancestor holds the infection effect as child 0 and the infected marker
// as child 1 (inactive until infected); O's root holds the landing anchor as child 1.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/prefs/pref_slot.h"

namespace game {

class contolPlayer : public engine::Behaviour {
 public:
  float speed = 60.0f;        ///< orbit speed, degrees per second of game time
  float speedVirus = 540.0f;  ///< spin speed in flight, degrees per second of game time

  /// Waits `temps` seconds of game time, then deactivates `child`.
  engine::Routine controlMes(float temps, engine::ObjectHandle child);

  /// What the virus met, kept for the event report only (the rules speak through the store).
  struct Landing {
    std::string person;      ///< the template of the person landed on
    std::int32_t seat = -1;  ///< the seat list entry it was placed on; -1 when not placed on one
  };
  struct Loss {
    std::string cause;   ///< "vehicle", "fumigator" or "bounds"
    std::string object;  ///< what was touched: its root's name, "/", its own name
  };
  /// The last landing; empty before the first.
  const std::optional<Landing>& lastLanding() const { return lastLanding_; }
  /// The contact that lost the virus the last time it was lost; the first one counts when
  /// several come together.
  const std::optional<Loss>& lastLoss() const { return lastLoss_; }

 protected:
  void onCreate() override;
  void onFrame() override;
  void onTriggerBegin(engine::SceneObject& other) override;
  void onTriggerContinue(engine::SceneObject& other) override;
  void onTriggerEnd(engine::SceneObject& other) override;
  void onSolidBegin(engine::SceneObject& other) override;

 private:
  enum class Perch { Passenger, Masked, Attendant };

  void lose(const char* cause, engine::SceneObject& other);
  void land(engine::SceneObject& other, Perch perch);
  void infect(engine::SceneObject& other);
  void attachRig(engine::SceneObject& other);
  /// Child 1 of `other`'s root, or null when it is missing or is the rig carrying this virus.
  engine::SceneObject* landingAnchor(engine::SceneObject& other);
  void writeLandingPoint(engine::SceneObject& other);
  void writeAnchor(engine::SceneObject& anchor);

  engine::ObjectHandle persona;
  engine::PrefSlot levitar_, tiro_;  ///< read every frame
  std::optional<Landing> lastLanding_;
  std::optional<Loss> lastLoss_;
};

}  // namespace game
