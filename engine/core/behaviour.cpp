#include "engine/core/behaviour.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

void Behaviour::startRoutine(Routine routine) { world().routines().start(this, std::move(routine)); }

void Behaviour::stopRoutines() { world().routines().stopOwner(this); }

Behaviour::~Behaviour() {
  // Runs while the owning object is torn down; its world is still alive.
  if (attached()) world().routines().stopOwner(this);
}

}  // namespace engine
