#include "engine/physics/physics_world.h"

#include <cassert>
#include <utility>

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/aabb.h"
#include "engine/physics/collider.h"
#include "engine/physics/overlap.h"

namespace engine {

// How a collider comes to be synced again. A slot is queued (dirty_) by:
//   - its object's transform, when the placement of the object or an ancestor may have changed:
//     the transform tells its watcher when it goes from read to unread, and the sync reads it
//     (worldShape), so the next change is told again. A collider that is not live is not read;
//     it is synced in full when it becomes live, which comes with its own notice.
//   - its enable or disable notice (an ancestor's active flag, its own enabled flag, a new
//     parent, the end of a destruction all send one), or its object's destruction being asked
//     for (World::destroy sends no notice until the end of the step: its queue is read here).
//   - a change of its shape's parameters, and its registration.
//   - a change of the body it belongs to (membershipDirty_ first): its object or an ancestor
//     got a new parent, or a body was created on it or above it.
// The set of live proxies and their bounds after the syncs is the same as a full pass over
// every collider would give, and the pairs come out of the broad phase sorted, so the events
// and their order do not depend on which colliders were looked at.

std::uint32_t PhysicsWorld::slotOf(const Collider& collider) const {
  return slotOfId(collider.id_);
}

void PhysicsWorld::queue(std::uint32_t slot) {
  Entry& entry = entries_[slot];
  if (entry.queued) return;
  entry.queued = true;
  dirty_.push_back(slot);
}

void PhysicsWorld::queueMembership(std::uint32_t slot) {
  Entry& entry = entries_[slot];
  if (entry.membershipQueued) return;
  entry.membershipQueued = true;
  membershipDirty_.push_back(slot);
}

void PhysicsWorld::placementMayHaveChanged(std::uint32_t token) {
  for (std::uint32_t slot = token; slot != kNoSlot; slot = entries_[slot].nextOnObject) queue(slot);
}

template <class Visit>
void PhysicsWorld::forEachColliderBelow(SceneObject& object, Visit&& visit) {
  walkStack_.clear();
  walkStack_.push_back(&object);
  while (!walkStack_.empty()) {
    SceneObject* o = walkStack_.back();
    walkStack_.pop_back();
    const Transform& t = o->transform();
    if (t.watcher() == this) {
      for (std::uint32_t slot = t.watchToken(); slot != kNoSlot; slot = entries_[slot].nextOnObject) visit(slot);
    }
    for (std::size_t i = 0; i < o->childCount(); ++i) walkStack_.push_back(o->child(i));
  }
}

void PhysicsWorld::registerCollider(Collider& collider) {
  if (collider.id_ != 0) return;
  collider.id_ = nextColliderId_++;
  std::uint32_t slot = 0;
  if (freeSlots_.empty()) {
    slot = static_cast<std::uint32_t>(entries_.size());
    entries_.emplace_back();
  } else {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  }
  slotById_.push_back(slot);  // ids since idBase_ come in order
  ++colliderCount_;
  Transform& transform = collider.object().transform();
  assert(transform.watcher() == nullptr || transform.watcher() == this);
  Entry& entry = entries_[slot];
  entry = Entry{};
  entry.collider = &collider;
  entry.nextOnObject = transform.watcher() == this ? transform.watchToken() : kNoSlot;
  transform.watch(this, slot);
  refreshMembership(entry);
  queue(slot);
}

void PhysicsWorld::unregisterCollider(Collider& collider) {
  const std::uint32_t slot = slotOfId(collider.id_);
  if (slot == kNoSlot) return;
  slotById_[collider.id_ - idBase_] = kNoSlot;
  --colliderCount_;
  Entry& entry = entries_[slot];
  if (entry.inBroadPhase) broadPhase_.remove(collider.id_);
  tracker_.forget(collider.id_);

  // Out of its object's list of colliders.
  Transform& transform = collider.object().transform();
  if (transform.watcher() == this) {
    if (transform.watchToken() == slot) {
      if (entry.nextOnObject == kNoSlot) {
        transform.watch(nullptr, 0);
      } else {
        transform.watch(this, entry.nextOnObject);
      }
    } else {
      for (std::uint32_t at = transform.watchToken(); at != kNoSlot; at = entries_[at].nextOnObject) {
        if (entries_[at].nextOnObject == slot) {
          entries_[at].nextOnObject = entry.nextOnObject;
          break;
        }
      }
    }
  }
  if (entry.receivers != kNoSlot) {
    receivers_[entry.receivers] = ReceiverLists{};
    freeReceivers_.push_back(entry.receivers);
  }
  // A stale mention in dirty_ or membershipDirty_ finds the flags cleared and is skipped.
  entry = Entry{};
  freeSlots_.push_back(slot);
}

std::uint32_t PhysicsWorld::registerBody(Body& body) {
  const std::uint32_t group = nextGroupId_++;
  bodies_.push_back(BodyRecord{.object = &body.object(), .body = &body, .group = group});
  if (colliderCount_ != 0) forEachColliderBelow(body.object(), [this](std::uint32_t slot) { queueMembership(slot); });
  return group;
}

void PhysicsWorld::unregisterBody(Body& body) {
  std::erase_if(bodies_, [&body](const BodyRecord& record) { return record.body == &body; });
}

void PhysicsWorld::colliderActivityChanged(Collider& collider) {
  const std::uint32_t slot = slotOf(collider);
  if (slot != kNoSlot) queue(slot);
}

void PhysicsWorld::colliderShapeChanged(Collider& collider) {
  const std::uint32_t slot = slotOf(collider);
  if (slot != kNoSlot) queue(slot);
}

void PhysicsWorld::objectReparented(SceneObject& object) {
  // A new object being built has no registered colliders below it.
  if (colliderCount_ == 0 || (object.childCount() == 0 && object.transform().watcher() != this)) return;
  forEachColliderBelow(object, [this](std::uint32_t slot) { queueMembership(slot); });
}

void PhysicsWorld::queueDestroyPending() {
  // Destruction asked for during a step is only announced (disable notices) when the step ends;
  // a step run before then must already leave those colliders out.
  for (const ObjectHandle& handle : world_->destroyQueue_) {
    if (SceneObject* object = handle.get()) forEachColliderBelow(*object, [this](std::uint32_t slot) { queue(slot); });
  }
}

void PhysicsWorld::clear() {
  for (Entry& entry : entries_) {
    if (!entry.collider) continue;
    Transform& transform = entry.collider->object().transform();
    if (transform.watcher() == this) transform.watch(nullptr, 0);
  }
  broadPhase_.clear();
  entries_.clear();
  freeSlots_.clear();
  receivers_.clear();
  freeReceivers_.clear();
  slotById_.clear();
  idBase_ = nextColliderId_;
  colliderCount_ = 0;
  dirty_.clear();
  membershipDirty_.clear();
  lastCandidates_.clear();
  lastCandidateHits_.clear();
  tracker_.reset();
}

PhysicsWorld::Entry* PhysicsWorld::find(std::uint32_t id) {
  const std::uint32_t slot = slotOfId(id);
  return slot == kNoSlot ? nullptr : &entries_[slot];
}

void PhysicsWorld::refreshMembership(Entry& entry) {
  entry.bodyObject = nullptr;
  entry.group = kNoGroup;
  if (bodies_.empty()) return;
  // The nearest object from the collider's upward that carries a body (its first one).
  for (SceneObject* o = &entry.collider->object(); o; o = o->parent()) {
    for (const BodyRecord& record : bodies_) {
      if (record.object == o) {
        entry.bodyObject = o;
        entry.group = record.group;
        return;
      }
    }
  }
}

void PhysicsWorld::sync(Entry& entry) {
  Collider& collider = *entry.collider;
  const bool membershipChanged = std::exchange(entry.membershipChanged, false);
  entry.live = collider.isActiveAndEnabled() && !collider.object().destroyPending();
  const std::uint32_t id = collider.id_;
  if (!entry.live) {
    if (entry.inBroadPhase) {
      broadPhase_.remove(id);
      entry.inBroadPhase = false;
    }
    return;
  }
  const std::uint64_t transformVersion = collider.object().transform().version();
  const bool moved = transformVersion != entry.transformVersion || collider.shapeVersion_ != entry.shapeVersion;
  if (entry.inBroadPhase && !moved && !membershipChanged) return;

  entry.shape = collider.worldShape();
  entry.shapeStep = steps_;
  entry.transformVersion = transformVersion;
  entry.shapeVersion = collider.shapeVersion_;
  const Aabb bounds = boundsOf(entry.shape);
  if (entry.inBroadPhase && membershipChanged) {
    broadPhase_.remove(id);
    entry.inBroadPhase = false;
  }
  if (entry.inBroadPhase) {
    broadPhase_.update(id, bounds);
  } else {
    broadPhase_.add(ProxyDef{.id = id, .bounds = bounds, .moving = entry.bodyObject != nullptr, .group = entry.group});
    entry.inBroadPhase = true;
  }
}

void PhysicsWorld::step() {
  ++steps_;
  if (!world_->destroyQueue_.empty()) queueDestroyPending();

  for (const std::uint32_t slot : membershipDirty_) {
    Entry& entry = entries_[slot];
    if (!entry.membershipQueued) continue;
    entry.membershipQueued = false;
    SceneObject* before = entry.bodyObject;
    const std::uint32_t groupBefore = entry.group;
    refreshMembership(entry);
    if (before != entry.bodyObject || groupBefore != entry.group) {
      entry.membershipChanged = true;
      if (entry.receivers != kNoSlot) receivers_[entry.receivers].body = Receivers{};
    }
    queue(slot);
  }
  membershipDirty_.clear();

  lastSyncCount_ = 0;
  for (const std::uint32_t slot : dirty_) {
    Entry& entry = entries_[slot];
    if (!entry.queued) continue;
    entry.queued = false;
    sync(entry);
    ++lastSyncCount_;
  }
  dirty_.clear();

  broadPhase_.findPairs(candidates_);
  overlapping_.clear();
  candidateHits_.clear();
  std::size_t last = 0;
  for (const IdPair& pair : candidates_) {
    const Entry* a = find(pair.lo);
    const Entry* b = find(pair.hi);
    bool hit = false;
    if (a && b) {
      while (last < lastCandidates_.size() && lastCandidates_[last] < pair) ++last;
      const bool unchanged = last < lastCandidates_.size() && lastCandidates_[last] == pair &&
                             a->shapeStep != steps_ && b->shapeStep != steps_;
      hit = unchanged ? lastCandidateHits_[last] != 0 : overlaps(a->shape, b->shape);
    }
    candidateHits_.push_back(hit ? 1 : 0);
    if (hit) overlapping_.push_back(pair);
  }
  lastCandidates_.swap(candidates_);
  lastCandidateHits_.swap(candidateHits_);
  tracker_.step(overlapping_, [this](std::uint32_t id) {
    const Entry* entry = find(id);
    return entry && entry->inBroadPhase;
  }, events_);

  // Events are gathered before any is delivered: a callback may add colliders.
  deliveries_.clear();
  auto gather = [this](const std::vector<IdPair>& pairs, Kind kind) {
    for (const IdPair& pair : pairs) {
      Entry* a = find(pair.lo);
      Entry* b = find(pair.hi);
      if (!a || !b) continue;
      const bool triggerPair = a->collider->trigger() || b->collider->trigger();
      if (!triggerPair && kind != Kind::Begin) continue;
      deliveries_.push_back(Delivery{.kind = triggerPair ? kind : Kind::SolidBegin, .a = a->collider, .b = b->collider});
    }
  };
  // Ends come first: a body that leaves one zone and enters another of the same kind within a
  // step must be left inside the second.
  gather(events_.ends, Kind::End);
  gather(events_.begins, Kind::Begin);
  gather(events_.continues, Kind::Continue);
  if (deliveries_.empty()) return;
  // Delivered from a list of their own, in case a callback steps again.
  std::vector<Delivery> deliveries;
  deliveries.swap(deliveries_);
  for (const Delivery& delivery : deliveries) deliver(delivery);
  if (deliveries_.empty()) {
    deliveries.clear();
    deliveries_.swap(deliveries);  // keeps the capacity for the next step
  }
}

void PhysicsWorld::deliver(const Delivery& delivery) {
  const std::uint32_t aSlot = slotOf(*delivery.a);
  const std::uint32_t bSlot = slotOf(*delivery.b);
  if (aSlot == kNoSlot || bSlot == kNoSlot) return;
  notify(delivery.kind, aSlot, *delivery.b);
  notify(delivery.kind, bSlot, *delivery.a);
}

void PhysicsWorld::notify(Kind kind, std::uint32_t selfSlot, Collider& other) {
  SceneObject& self = entries_[selfSlot].collider->object();
  SceneObject* selfBody = entries_[selfSlot].bodyObject;
  SceneObject& otherObject = other.object();
  callAll(kind, self, selfSlot, false, otherObject);
  if (selfBody && selfBody != &self) callAll(kind, *selfBody, selfSlot, true, otherObject);
}

std::uint32_t PhysicsWorld::makeReceiverLists(std::uint32_t slot) {
  std::uint32_t& lists = entries_[slot].receivers;
  if (freeReceivers_.empty()) {
    lists = static_cast<std::uint32_t>(receivers_.size());
    receivers_.emplace_back();
  } else {
    lists = freeReceivers_.back();
    freeReceivers_.pop_back();
  }
  return lists;
}

void PhysicsWorld::callAll(Kind kind, SceneObject& receiver, std::uint32_t slot, bool body, SceneObject& other) {
  struct Call {
    Kind kind;
    Behaviour* behaviour;
    SceneObject* other;
    void operator()() const {
      switch (kind) {
        case Kind::Begin: behaviour->onTriggerBegin(*other); break;
        case Kind::Continue: behaviour->onTriggerContinue(*other); break;
        case Kind::End: behaviour->onTriggerEnd(*other); break;
        case Kind::SolidBegin: behaviour->onSolidBegin(*other); break;
      }
    }
  };
  // The entry and its lists stay while the step delivers (colliders only go when it ends).
  const std::uint32_t lists = receiverListsOf(slot);
  const auto receivers = [&]() -> Receivers& {
    // Looked up again each time: a callback may add colliders, and receivers_ with them, or add
    // components to the receiver.
    Receivers& r = body ? receivers_[lists].body : receivers_[lists].own;
    for (; r.scanned < receiver.components().size(); ++r.scanned) {
      if (auto* b = dynamic_cast<Behaviour*>(receiver.components()[r.scanned].get())) r.behaviours.push_back(b);
    }
    return r;
  };
  if (receivers().behaviours.empty()) return;
  const ObjectHandle handle = receiver.handle();
  for (std::size_t i = 0; i < receivers().behaviours.size(); ++i) {
    Behaviour* behaviour = receivers().behaviours[i];
    if (!handle || !behaviour->isActiveAndEnabled()) continue;
    const Call call{.kind = kind, .behaviour = behaviour, .other = &other};
    world_->guarded("contact", [&call] { call(); });
  }
}

}  // namespace engine
