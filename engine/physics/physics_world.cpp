#include "engine/physics/physics_world.h"

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/aabb.h"
#include "engine/physics/collider.h"
#include "engine/physics/overlap.h"

namespace engine {

void PhysicsWorld::registerCollider(Collider& collider) {
  if (collider.id_ != 0) return;
  collider.id_ = nextColliderId_++;
  indexOf_[collider.id_] = entries_.size();
  Entry entry;
  entry.collider = &collider;
  entry.object = collider.object().handle();
  entries_.push_back(std::move(entry));
  refreshMembership(entries_.back());
}

void PhysicsWorld::unregisterCollider(Collider& collider) {
  const auto found = indexOf_.find(collider.id_);
  if (found == indexOf_.end()) return;
  const std::size_t index = found->second;
  if (entries_[index].inBroadPhase) broadPhase_.remove(collider.id_);
  tracker_.forget(collider.id_);
  indexOf_.erase(found);
  if (index + 1 != entries_.size()) {
    entries_[index] = std::move(entries_.back());
    indexOf_[entries_[index].collider->id_] = index;
  }
  entries_.pop_back();
}

void PhysicsWorld::clear() {
  for (Entry& entry : entries_) {
    if (entry.inBroadPhase) broadPhase_.remove(entry.collider->id_);
  }
  entries_.clear();
  indexOf_.clear();
  tracker_.reset();
}

PhysicsWorld::Entry* PhysicsWorld::find(std::uint32_t id) {
  const auto found = indexOf_.find(id);
  return found == indexOf_.end() ? nullptr : &entries_[found->second];
}

void PhysicsWorld::refreshMembership(Entry& entry) {
  entry.bodyObject = nullptr;
  entry.group = kNoGroup;
  for (SceneObject* o = &entry.collider->object(); o; o = o->parent()) {
    if (const Body* body = o->get<Body>()) {
      entry.bodyObject = o;
      entry.group = body->groupId();
      break;
    }
  }
}

void PhysicsWorld::sync(Entry& entry, bool membershipChanged, bool activityChanged) {
  Collider& collider = *entry.collider;
  if (activityChanged || membershipChanged || !entry.inBroadPhase) {
    entry.live = collider.isActiveAndEnabled() && !collider.object().destroyPending();
  }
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
  const bool membershipChanged = seenHierarchyVersion_ != world_->hierarchyVersion();
  seenHierarchyVersion_ = world_->hierarchyVersion();
  // A parent's flag can hide a whole subtree, so any change of activity re-checks every collider.
  const bool activityChanged = membershipChanged || seenActivityVersion_ != world_->activityVersion();
  seenActivityVersion_ = world_->activityVersion();
  for (Entry& entry : entries_) {
    if (membershipChanged) {
      SceneObject* before = entry.bodyObject;
      const std::uint32_t groupBefore = entry.group;
      refreshMembership(entry);
      sync(entry, before != entry.bodyObject || groupBefore != entry.group, true);
    } else {
      sync(entry, false, activityChanged);
    }
  }

  broadPhase_.findPairs(candidates_);
  overlapping_.clear();
  for (const IdPair& pair : candidates_) {
    const Entry* a = find(pair.lo);
    const Entry* b = find(pair.hi);
    if (a && b && overlaps(a->shape, b->shape)) overlapping_.push_back(pair);
  }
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
  const std::vector<Delivery> deliveries = deliveries_;
  for (const Delivery& delivery : deliveries) deliver(delivery);
}

void PhysicsWorld::deliver(const Delivery& delivery) {
  const Entry* a = find(delivery.a->id_);
  const Entry* b = find(delivery.b->id_);
  if (!a || !b) return;
  SceneObject* aBody = a->bodyObject;
  SceneObject* bBody = b->bodyObject;
  notify(delivery.kind, *delivery.a, aBody, *delivery.b);
  notify(delivery.kind, *delivery.b, bBody, *delivery.a);
}

void PhysicsWorld::notify(Kind kind, Collider& self, SceneObject* selfBody, Collider& other) {
  SceneObject& otherObject = other.object();
  auto callAll = [&](SceneObject& receiver) {
    const ObjectHandle handle = receiver.handle();
    for (std::size_t i = 0; i < receiver.components().size(); ++i) {
      auto* behaviour = dynamic_cast<Behaviour*>(receiver.components()[i].get());
      if (!behaviour || !handle || !behaviour->isActiveAndEnabled()) continue;
      world_->guarded("contact", [&] {
        switch (kind) {
          case Kind::Begin: behaviour->onTriggerBegin(otherObject); break;
          case Kind::Continue: behaviour->onTriggerContinue(otherObject); break;
          case Kind::End: behaviour->onTriggerEnd(otherObject); break;
          case Kind::SolidBegin: behaviour->onSolidBegin(otherObject); break;
        }
      });
    }
  };
  callAll(self.object());
  if (selfBody && selfBody != &self.object()) callAll(*selfBody);
}

}  // namespace engine
