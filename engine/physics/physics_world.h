#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/physics/broad_phase.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/shapes.h"

namespace engine {

class World;
class Collider;
class Behaviour;
class Body;
class SceneObject;

/// The colliders of one world's scene. After each physics step it brings every live collider
/// up to date with its object, finds the overlapping pairs that involve a moving body, diffs
/// them against the last step and delivers trigger begins, continues and ends and solid
/// begins to the behaviours on both objects: ends first, then begins, then continues, each in
/// the order of the pairs' collider ids.
///
/// Bringing colliders up to date costs only what changed since the last step: a collider is
/// looked at again when its object's world placement may have changed (its transform tells,
/// for itself or any ancestor), its shape changed, it became live or stopped being live
/// (enable and disable notices, or its object waiting to be destroyed), its object or an
/// ancestor changed parent, or a body appeared above it. Colliders nobody touched cost nothing.
class PhysicsWorld final : private TransformWatcher {
 public:
  explicit PhysicsWorld(World& world) : world_(&world) {}
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// Finds and delivers this step's contacts.
  void step();
  /// Forgets every collider and pair without events (the scene ended).
  void clear();

  std::size_t colliderCount() const { return colliderCount_; }
  /// The pairs of collider ids overlapping after the last step, sorted.
  const std::vector<IdPair>& overlappingPairs() const { return tracker_.current(); }
  /// How many colliders the last step looked at again (for tests and benchmarks).
  std::size_t lastStepSyncCount() const { return lastSyncCount_; }

  // Called by colliders, bodies and transforms.
  void registerCollider(Collider& collider);
  void unregisterCollider(Collider& collider);
  /// A body was created on `body.object()`: the colliders below re-check their body.
  std::uint32_t registerBody(Body& body);
  void unregisterBody(Body& body);
  /// The collider's enable notice or disable notice: it re-checks whether it is live.
  void colliderActivityChanged(Collider& collider);
  void colliderShapeChanged(Collider& collider);
  /// `object` has a new parent: the colliders in its subtree re-check their body.
  void objectReparented(SceneObject& object);

 private:
  static constexpr std::uint32_t kNoSlot = UINT32_MAX;

  /// The behaviours among an object's components, in component order. Components are only
  /// ever added, so the list grows as they do (`scanned` of them looked at so far).
  struct Receivers {
    std::size_t scanned = 0;
    std::vector<Behaviour*> behaviours;
  };
  /// The behaviours of a collider's object and of its body's object, for deliveries.
  struct ReceiverLists {
    Receivers own;
    Receivers body;
  };
  struct Entry {
    Collider* collider = nullptr;  ///< null for a free slot
    Shape shape;
    std::uint64_t transformVersion = 0;
    std::uint64_t shapeStep = 0;  ///< the step that last recomputed `shape`
    SceneObject* bodyObject = nullptr;  ///< the object of the body it belongs to, if any
    std::uint32_t shapeVersion = 0;
    std::uint32_t group = kNoGroup;
    std::uint32_t nextOnObject = kNoSlot;  ///< the next collider on the same object
    std::uint32_t receivers = kNoSlot;     ///< its lists in receivers_, made at its first delivery
    bool inBroadPhase = false;
    bool live = false;              ///< active, enabled and not being destroyed, as of the last check
    bool queued = false;            ///< in dirty_, to be synced at the next step
    bool membershipQueued = false;  ///< in membershipDirty_
    bool membershipChanged = false; ///< its body changed since it was last synced
  };
  struct BodyRecord {
    SceneObject* object;
    const Body* body;
    std::uint32_t group;
  };
  enum class Kind { Begin, Continue, End, SolidBegin };
  struct Delivery {
    Kind kind;
    Collider* a;
    Collider* b;
  };

  void placementMayHaveChanged(std::uint32_t token) override;

  /// The slot of collider `id`, or kNoSlot once it is gone.
  std::uint32_t slotOfId(std::uint32_t id) const {
    const std::uint32_t k = id - idBase_;
    return id >= idBase_ && k < slotById_.size() ? slotById_[k] : kNoSlot;
  }
  std::uint32_t slotOf(const Collider& collider) const;
  void queue(std::uint32_t slot);
  void queueMembership(std::uint32_t slot);
  /// Calls visit(slot) for each registered collider in the subtree of `object`.
  template <class Visit>
  void forEachColliderBelow(SceneObject& object, Visit&& visit);
  void queueDestroyPending();
  void refreshMembership(Entry& entry);
  void sync(Entry& entry);
  Entry* find(std::uint32_t id);
  void deliver(const Delivery& delivery);
  void notify(Kind kind, std::uint32_t selfSlot, Collider& other);
  /// The index in receivers_ of the lists of the collider in `slot`, made empty if it has none.
  std::uint32_t receiverListsOf(std::uint32_t slot) {
    const std::uint32_t lists = entries_[slot].receivers;
    return lists != kNoSlot ? lists : makeReceiverLists(slot);
  }
  std::uint32_t makeReceiverLists(std::uint32_t slot);
  void callAll(Kind kind, SceneObject& receiver, std::uint32_t slot, bool body, SceneObject& other);

  World* world_;
  std::vector<Entry> entries_;  ///< slots; stable while a collider lives
  std::vector<std::uint32_t> freeSlots_;
  /// Ids are handed out in order, so the slot of id idBase_ + k is slotById_[k].
  std::vector<std::uint32_t> slotById_;
  std::uint32_t idBase_ = 1;
  std::size_t colliderCount_ = 0;
  std::vector<std::uint32_t> dirty_;            ///< slots to sync at the next step
  std::vector<std::uint32_t> membershipDirty_;  ///< slots whose body may have changed
  std::vector<BodyRecord> bodies_;              ///< created bodies, in creation order
  /// Only colliders that meet something need receivers, so the lists live apart from entries_.
  std::vector<ReceiverLists> receivers_;
  std::vector<std::uint32_t> freeReceivers_;
  std::vector<SceneObject*> walkStack_;
  std::size_t lastSyncCount_ = 0;
  std::uint32_t nextColliderId_ = 1;
  std::uint32_t nextGroupId_ = 1;
  BroadPhase broadPhase_;
  ContactTracker tracker_;
  std::uint64_t steps_ = 0;
  std::vector<IdPair> candidates_;
  std::vector<std::uint8_t> candidateHits_;  ///< the exact test's answer for each candidate
  /// Last step's candidates and answers: a pair whose shapes are both unchanged keeps its answer.
  std::vector<IdPair> lastCandidates_;
  std::vector<std::uint8_t> lastCandidateHits_;
  std::vector<IdPair> overlapping_;
  ContactEvents events_;
  std::vector<Delivery> deliveries_;
};

}  // namespace engine
