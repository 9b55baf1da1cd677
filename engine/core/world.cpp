// The frame, in this order (the one place it is written down):
//
//   input   1. fold the platform's raw touch events into this frame's touches
//           2. dispatch widget events (buttons click on release inside; sliders follow)
//   state   3. physics steps: the accumulator grows by the scaled frame time; while it holds
//              a 0.02 s step: every active behaviour's physics tick in scene order, then the
//              colliders follow their objects, contacts are found and delivered
//           4. frame tick of every active behaviour, in scene order (a behaviour's start
//              call runs just before its first physics or frame tick)
//           5. routines whose wait has ended resume
//           6. a scene load asked for during the frame happens: the old scene with all its
//              behaviours and routines ends whole, the new one is built
//   output  7. the store makes the frame's writes durable; drawing is the app's, after this
//
// Destruction asked for during a step takes effect at the end of that step.

#include "engine/core/world.h"

#include <exception>
#include <stdexcept>

#include "engine/core/behaviour.h"
#include "engine/media/audio_output.h"
#include "engine/media/haptics.h"
#include "engine/media/headless_audio.h"
#include "engine/media/headless_haptics.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/pref_store.h"
#include "engine/ui/ui_system.h"

namespace engine {

World::World(WorldConfig config)
    : prefs_(config.prefs),
      random_(config.seed),
      screenSizePx_(config.screenSizePx),
      audio_(config.audio),
      haptics_(config.haptics),
      ads_(config.ads) {
  if (!prefs_) throw std::invalid_argument("World needs a preference store");
  if (!audio_) {
    ownedAudio_ = std::make_unique<HeadlessAudio>(events_);
    audio_ = ownedAudio_.get();
  }
  if (!haptics_) {
    ownedHaptics_ = std::make_unique<HeadlessHaptics>(events_);
    haptics_ = ownedHaptics_.get();
  }
  physics_ = std::make_unique<PhysicsWorld>(*this);
  ui_ = std::make_unique<UiSystem>(*this);
  routines_.setErrorHandler([this](std::exception_ptr error) { reportError("routine", error); });
}

World::~World() { endScene(); }

// --- scenes -----------------------------------------------------------------------------

void World::registerScene(std::string name, SceneBuilder builder) { scenes_[std::move(name)] = std::move(builder); }

bool World::hasScene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

bool World::loadScene(std::string_view name) {
  if (!hasScene(name)) {
    log("no scene named \"" + std::string(name) + "\"; staying in \"" + sceneName_ + "\"");
    return false;
  }
  pendingScene_ = std::string(name);
  return true;
}

bool World::startScene(std::string_view name) {
  auto it = scenes_.find(name);
  if (it == scenes_.end()) {
    log("no scene named \"" + std::string(name) + "\"");
    return false;
  }
  endScene();
  sceneName_ = it->first;
  buildingScene_ = true;
  guarded("scene build", [this, &it] { it->second(*this); });
  buildingScene_ = false;
  events_.emit("scene", {{"name", sceneName_}});
  // Creation calls run once the whole scene stands, in scene order.
  lifecycle_.refreshRoots();
  flushDestroyed();
  return true;
}

void World::endScene() {
  lifecycle_.endScene();  // every object marked, then the disable notices
  // The physics forgets the whole scene at once, so its colliders need not leave one by one.
  physics_->clear();
  roots_.clear();
  destroyQueue_.clear();
  noteBehavioursChanged();
  routines_.stopAll();
}

void World::applyPendingLoad() {
  if (pendingScene_.empty()) return;
  const std::string name = std::exchange(pendingScene_, {});
  startScene(name);
}

// --- objects ----------------------------------------------------------------------------

SceneObject& World::createObject(std::string name) {
  OwnedObject object = SceneObject::make(*this, std::move(name));
  SceneObject& ref = *object;
  adoptRoot(std::move(object));
  ref.refreshLiveState();
  return ref;
}

OwnedObject World::buildCopy(const SceneTemplate& recipe) {
  OwnedObject root = SceneObject::make(*this, std::string(recipe.name));
  if (recipe.build) {
    SceneObject& target = *root;
    guarded("template build", [&recipe, &target] { recipe.build(target); });
  }
  return root;
}

SceneObject& World::finishCopy(OwnedObject root, SceneObject* parent) {
  SceneObject& ref = *root;
  if (parent) {
    parent->adoptChild(std::move(root));
  } else {
    adoptRoot(std::move(root));
  }
  ref.refreshLiveState();
  return ref;
}

SceneObject& World::instantiate(const SceneTemplate& recipe) { return finishCopy(buildCopy(recipe), nullptr); }

SceneObject& World::instantiate(const SceneTemplate& recipe, Vec3 position, Quat rotation) {
  auto root = buildCopy(recipe);
  root->transform().setLocalPosition(position);
  root->transform().setLocalRotation(rotation);
  return finishCopy(std::move(root), nullptr);
}

SceneObject& World::instantiate(const SceneTemplate& recipe, SceneObject& parent) {
  return finishCopy(buildCopy(recipe), &parent);
}

void World::destroy(SceneObject& object) {
  if (object.destroyPending_) return;
  noteActivityChange();
  std::vector<SceneObject*> stack{&object};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    o->destroyPending_ = true;
    for (const auto& c : o->children_) stack.push_back(c.get());
  }
  destroyQueue_.push_back(object.handle());
}

void World::flushDestroyed() {
  if (!destroyQueue_.empty()) noteBehavioursChanged();
  while (!destroyQueue_.empty()) {
    std::vector<ObjectHandle> queue = std::exchange(destroyQueue_, {});
    for (const ObjectHandle& handle : queue) {
      SceneObject* object = handle.get();
      if (!object) continue;
      object->refreshLiveState();  // disable notices before the components go
      if (!handle) continue;
      if (SceneObject* parent = object->parent()) {
        parent->detachChild(*object);  // the returned owner deletes it here
      } else {
        detachRoot(*object);
      }
    }
  }
}

void World::adoptRoot(OwnedObject object) {
  object->parent_ = nullptr;
  object->sceneRoot_ = true;
  object->transform_.markDirty();
  roots_.push_back(std::move(object));
  noteHierarchyChange();
}

OwnedObject World::detachRoot(SceneObject& object) {
  for (auto it = roots_.begin(); it != roots_.end(); ++it) {
    if (it->get() == &object) {
      OwnedObject owned = std::move(*it);
      roots_.erase(it);
      owned->sceneRoot_ = false;
      return owned;
    }
  }
  return nullptr;
}

std::vector<SceneObject*> World::findByTag(std::string_view tag) {
  std::vector<SceneObject*> found;
  // Objects hold their tag's single copy, so comparing addresses compares the tags.
  const std::string* interned = tags_.find(tag);
  if (!interned) return found;
  forEachObject([&found, interned](SceneObject& o) {
    if (o.tag_ == interned && !o.destroyPending_ && o.activeInHierarchy()) found.push_back(&o);
  });
  return found;
}

SceneObject* World::findByName(std::string_view name) {
  SceneObject* found = nullptr;
  forEachObject([&found, name](SceneObject& o) {
    if (!found && o.name_ == name && !o.destroyPending_) found = &o;
  });
  return found;
}

// --- the frame --------------------------------------------------------------------------

void World::runFrame(const FrameInput& input) {
  clock_.beginFrame(input.realSeconds);
  events_.setClock(clock_.timeSeconds(), clock_.frame());
  routines_.setClock(clock_.timeSeconds(), clock_.frame());

  input_.beginFrame(input.touches);
  ui_->dispatch(input_, screenSizePx_);
  flushDestroyed();

  while (clock_.takePhysicsStep()) {
    tickBehaviours(Tick::Physics);
    flushDestroyed();
    physics_->step();
    flushDestroyed();
  }

  tickBehaviours(Tick::Frame);
  flushDestroyed();

  routines_.resumeDue(clock_.timeSeconds(), clock_.frame());
  flushDestroyed();

  applyPendingLoad();
  prefs_->endFrame();
}

void World::tickBehaviours(Tick tick) {
  // The list is rebuilt only when objects or behaviours came, went or moved; it holds every
  // live behaviour in scene order. Whether each is live is found again after any change of
  // activity or hierarchy, a call's included. Objects made during the tick wait for the next.
  const std::pair<std::uint64_t, std::uint64_t> version{hierarchyVersion_, behaviourVersion_};
  if (version != tickListVersion_) {
    tickList_.clear();
    forEachObject([this](SceneObject& o) {
      if (o.destroyPending_) return;
      for (const auto& c : o.components_) {
        if (c->isBehaviour_ && c->created_) {
          tickList_.push_back(TickEntry{.object = o.handle(), .behaviour = static_cast<Behaviour*>(c.get())});
        }
      }
    });
    tickListVersion_ = version;
  }
  for (std::size_t i = 0; i < tickList_.size(); ++i) {
    TickEntry& entry = tickList_[i];
    const ObjectHandle& handle = entry.object;
    Behaviour* const behaviour = entry.behaviour;
    if (!handle) continue;
    // Whether it is live changes only with activity or hierarchy, which a call may change.
    const std::uint64_t now = activityVersion_ + hierarchyVersion_;
    if (entry.liveAt != now) {
      entry.live = !handle->destroyPending_ && behaviour->isActiveAndEnabled();
      entry.liveAt = now;
    }
    if (!entry.live) continue;
    if (!behaviour->started_) {
      behaviour->started_ = true;
      guarded("start call", [b = behaviour] { b->onStart(); });
      if (!handle || !behaviour->isActiveAndEnabled()) continue;
    }
    if (tick == Tick::Physics) {
      guarded("physics tick", [b = behaviour] { b->onPhysics(); });
    } else {
      guarded("frame tick", [b = behaviour] { b->onFrame(); });
    }
  }
}

// --- services ---------------------------------------------------------------------------

void World::log(std::string_view line) { events_.emit("log", {{"line", std::string(line)}}); }

void World::reportError(const char* what, std::exception_ptr error) {
  std::string message = "unknown error";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
  }
  log(std::string("error in ") + what + ": " + message);
}

}  // namespace engine
