#pragma once
// Brings components to the state their objects are in: the creation call once a component is
// first live in the scene, enable and disable notices as "active and enabled" changes.
//
// A walk visits a subtree as it stood when the walk began, depth first and in child order;
// objects that the calls make or move into it were brought to life as that happened, and
// objects the calls free are skipped. While the calls change no active flag, the active state
// is carried down the walk; once one does, it is read again from the ancestors, and once an
// object changes parent or is freed, every later object is checked afresh.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

namespace engine {

class SceneObject;
class World;

/// Owned by a world; main thread only. Walks may nest (a call can start one).
class Lifecycle {
 public:
  explicit Lifecycle(World& world) : world_(&world) {}
  Lifecycle(const Lifecycle&) = delete;
  Lifecycle& operator=(const Lifecycle&) = delete;

  /// Walks `top`'s subtree; `top` is in the scene and creation is not deferred.
  void refresh(SceneObject& top);
  /// Refreshes the scene's roots one after another, each subtree as it stands when its turn
  /// comes. Roots made during the walk are not visited (they came to life as they were made).
  void refreshRoots();

  /// The scene is ending: marks every object as being destroyed, then sends the disable notices
  /// in scene order, root by root, each subtree as it stands when its turn comes (as refresh()
  /// of each root would). Roots made by the notices are not visited.
  void endScene();

  /// An object is about to be freed.
  void noteFreed(const SceneObject& object);
  /// An object already in a tree is about to change parent.
  void noteMoved() { ++moves_; }

 private:
  struct Entry {
    SceneObject* object;
    std::uint32_t depth;  ///< below the walk's top
  };
  /// Whether an object of the walk is active in the hierarchy, as of an activity version.
  struct Carried {
    bool active;
    std::uint64_t activityVersion;
  };
  struct Walk {
    std::vector<Entry> entries;
    std::vector<Carried> carried;  ///< by depth: the latest object visited at that depth
  };

  /// Starts a walk on a buffer of this nesting level; ends it when it goes.
  class WalkScope {
   public:
    explicit WalkScope(Lifecycle& lifecycle);
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;
    ~WalkScope();
    Walk& walk() { return *walk_; }

   private:
    Lifecycle* lifecycle_;
    Walk* walk_;
  };

  static void collect(std::vector<Entry>& entries, SceneObject& object, std::uint32_t depth);
  /// collect(), marking each object as being destroyed.
  static void collectEnding(std::vector<Entry>& entries, SceneObject& object, std::uint32_t depth);
  bool activeCarried(Walk& walk, const SceneObject& object, std::uint32_t depth);
  /// Runs the calls `object`'s components are due, stopping if the object is freed.
  void refreshComponents(SceneObject& object, bool live, std::uint64_t freesAtStart);
  /// Freed after the walk whose count of frees was `freesAtStart` began.
  bool freedSince(const SceneObject* object, std::uint64_t freesAtStart) const;

  World* world_;
  std::deque<Walk> walks_;  ///< one per nesting level, kept to be reused
  std::size_t depth_ = 0;
  std::uint64_t moves_ = 0;
  std::uint64_t frees_ = 0;
  /// Addresses freed while walks are under way, with the count of frees at that moment.
  std::unordered_map<const SceneObject*, std::uint64_t> freedDuringWalks_;
};

}  // namespace engine
