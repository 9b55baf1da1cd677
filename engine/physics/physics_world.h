#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/handle.h"
#include "engine/physics/broad_phase.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/shapes.h"

namespace engine {

class World;
class Collider;
class Body;
class SceneObject;

/// The colliders of one world's scene. After each physics step it brings every live collider
/// up to date with its object, finds the overlapping pairs that involve a moving body, diffs
/// them against the last step and delivers trigger begins, continues and ends and solid
/// begins to the behaviours on both objects: ends first, then begins, then continues, each in
/// the order of the pairs' collider ids.
class PhysicsWorld {
 public:
  explicit PhysicsWorld(World& world) : world_(&world) {}
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// Finds and delivers this step's contacts.
  void step();
  /// Forgets every collider and pair without events (the scene ended).
  void clear();

  std::size_t colliderCount() const { return entries_.size(); }
  /// The pairs of collider ids overlapping after the last step, sorted.
  const std::vector<IdPair>& overlappingPairs() const { return tracker_.current(); }

  // Called by colliders and bodies.
  void registerCollider(Collider& collider);
  void unregisterCollider(Collider& collider);
  std::uint32_t registerBody() { return nextGroupId_++; }

 private:
  struct Entry {
    Collider* collider = nullptr;
    ObjectHandle object;
    Shape shape;
    std::uint64_t transformVersion = 0;
    std::uint32_t shapeVersion = 0;
    SceneObject* bodyObject = nullptr;  ///< the object of the body it belongs to, if any
    std::uint32_t group = kNoGroup;
    bool inBroadPhase = false;
    bool live = false;  ///< active, enabled and not being destroyed, as of the last check
  };
  enum class Kind { Begin, Continue, End, SolidBegin };
  struct Delivery {
    Kind kind;
    Collider* a;
    Collider* b;
  };

  void refreshMembership(Entry& entry);
  void sync(Entry& entry, bool membershipChanged, bool activityChanged);
  Entry* find(std::uint32_t id);
  void deliver(const Delivery& delivery);
  void notify(Kind kind, Collider& self, SceneObject* selfBody, Collider& other);

  World* world_;
  std::vector<Entry> entries_;
  std::unordered_map<std::uint32_t, std::size_t> indexOf_;
  std::uint32_t nextColliderId_ = 1;
  std::uint32_t nextGroupId_ = 1;
  std::uint64_t seenHierarchyVersion_ = ~std::uint64_t{0};
  std::uint64_t seenActivityVersion_ = ~std::uint64_t{0};
  BroadPhase broadPhase_;
  ContactTracker tracker_;
  std::vector<IdPair> candidates_;
  std::vector<IdPair> overlapping_;
  ContactEvents events_;
  std::vector<Delivery> deliveries_;
};

}  // namespace engine
