/*
 * Runs the calls that components are due from a list of objects collected beforehand, because
 * those calls can alter the tree being walked. Each walk remembers moves_ and frees_ as they stood
 * at its start; while they are unchanged the list still matches the tree and the cheap path is
 * taken. After a change, objects are checked one by one, first by address against
 * freedDuringWalks_.
 */
#include "engine/core/lifecycle.h"

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

// Each nesting level has its own buffer, so an inner walk leaves the outer one's entries intact.
// Adding a level at the end of a deque keeps the outer walk_ pointers valid.
Lifecycle::WalkScope::WalkScope(Lifecycle& lifecycle) : lifecycle_(&lifecycle) {
  if (lifecycle.depth_ == lifecycle.walks_.size()) lifecycle.walks_.emplace_back();
  walk_ = &lifecycle.walks_[lifecycle.depth_++];
  // The carried flags need no clearing: a walk writes depth d - 1 before it reads it for an object
  // at depth d.
  walk_->entries.clear();
}

Lifecycle::WalkScope::~WalkScope() {
  // Outer walks still need the freed addresses, so they are dropped only when the outermost walk
  // ends.
  if (--lifecycle_->depth_ == 0) lifecycle_->freedDuringWalks_.clear();
}

inline bool Lifecycle::activeCarried(Walk& walk, const SceneObject& object, std::uint32_t depth) {
  if (walk.carried.size() <= depth) walk.carried.resize(depth + 1);
  const std::uint64_t version = world_->activityVersion();
  // The latest object visited one level up is this one's parent.
  bool parentActive = true;
  // A parent's flag stored at version 7 serves its children while the version is 7; once a call
  // has raised it to 8, the parent is asked again.
  if (depth > 0 && walk.carried[depth - 1].activityVersion == version) {
    parentActive = walk.carried[depth - 1].active;
  } else if (object.parent_) {
    parentActive = object.parent_->activeInHierarchy();
  }
  const bool active = parentActive && object.activeSelf_;
  walk.carried[depth] = {active, version};
  return active;
}

void Lifecycle::refresh(SceneObject& top) {
  WalkScope scope(*this);
  Walk& walk = scope.walk();
  collect(walk.entries, top, 0);
  const std::uint64_t movesAtStart = moves_;
  const std::uint64_t freesAtStart = frees_;
  for (std::size_t i = 0; i < walk.entries.size(); ++i) {
    const Entry entry = walk.entries[i];
    SceneObject* o = entry.object;
    bool active = false;
    if (moves_ == movesAtStart && frees_ == freesAtStart) {
      active = activeCarried(walk, *o, entry.depth);
    } else {
      // The address test comes first, since a freed object must not be dereferenced to ask
      // inScene().
      if (freedSince(o, freesAtStart) || !o->inScene()) continue;
      active = o->activeInHierarchy();
    }
    // An object awaiting destruction counts as not live, so its components get their disable
    // notices and no creation call.
    if (!o->components_.empty()) refreshComponents(*o, active && !o->destroyPending_, freesAtStart);
  }
}

void Lifecycle::refreshRoots() {
  WalkScope scope(*this);
  Walk& walk = scope.walk();
  // A snapshot, as the calls may add or remove roots during the loop.
  for (const auto& root : world_->roots_) walk.entries.push_back({root.get(), 0});
  const std::uint64_t freesAtStart = frees_;
  for (std::size_t i = 0; i < walk.entries.size(); ++i) {
    SceneObject* root = walk.entries[i].object;
    if (!freedSince(root, freesAtStart)) root->refreshLiveState();
  }
}

void Lifecycle::endScene() {
  WalkScope scope(*this);
  Walk& walk = scope.walk();
  // Marking is finished before the first notice goes out, so a refresh() started by a notice finds
  // these objects already not live.
  for (const auto& root : world_->roots_) collectEnding(walk.entries, *root, 0);
  const std::uint64_t hierarchyAtStart = world_->hierarchyVersion();
  const std::uint64_t movesAtStart = moves_;
  const std::uint64_t freesAtStart = frees_;
  // Every object is being destroyed, so none is live: each entry only hears its disable notices.
  // While the notices leave the tree alone, each root's subtree is the run of entries collected
  // above; once one changes it, the roots left are walked afresh as they now stand.
  for (std::size_t i = 0; i < walk.entries.size();) {
    SceneObject* root = walk.entries[i].object;
    if (world_->hierarchyVersion() != hierarchyAtStart) {
      if (!freedSince(root, freesAtStart)) root->refreshLiveState();
      // Skips the rest of this root's collected run; the next entry of depth 0 is the next root.
      for (++i; i < walk.entries.size() && walk.entries[i].depth != 0; ++i) {
      }
      continue;
    }
    do {
      SceneObject* o = walk.entries[i].object;
      const bool unchanged = moves_ == movesAtStart && frees_ == freesAtStart;
      if (unchanged || (!freedSince(o, freesAtStart) && o->inScene())) refreshComponents(*o, false, freesAtStart);
      ++i;
    } while (i < walk.entries.size() && walk.entries[i].depth != 0);
  }
}

void Lifecycle::noteFreed(const SceneObject& object) {
  if (depth_ == 0) return;
  freedDuringWalks_[&object] = ++frees_;
}

void Lifecycle::collect(std::vector<Entry>& entries, SceneObject& object, std::uint32_t depth) {
  entries.push_back({&object, depth});
  for (const auto& child : object.children_) collect(entries, *child, depth + 1);
}

void Lifecycle::collectEnding(std::vector<Entry>& entries, SceneObject& object, std::uint32_t depth) {
  object.destroyPending_ = true;
  entries.push_back({&object, depth});
  for (const auto& child : object.children_) collectEnding(entries, *child, depth + 1);
}

void Lifecycle::refreshComponents(SceneObject& o, bool live, std::uint64_t freesAtStart) {
  // The size is read again on each turn, because a call can add components to this object.
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    Component* c = o.components_[i].get();
    if (live && !c->created_) {
      // Set before the call, so that a nested walk started from onCreate() does not create the
      // component again.
      c->created_ = true;
      if (c->isBehaviour_) world_->noteBehavioursChanged();
      world_->guarded("creation call", [c] { c->onCreate(); });
      if (freedSince(&o, freesAtStart)) return;
    }
    // Read after the creation call: a component that disables itself in onCreate() gets no enable
    // notice here.
    const bool shouldBeEnabled = live && c->enabled_;
    if (shouldBeEnabled && !c->enableNotified_) {
      c->enableNotified_ = true;
      world_->guarded("enable", [c] { c->onEnable(); });
    } else if (!shouldBeEnabled && c->enableNotified_) {
      c->enableNotified_ = false;
      world_->guarded("disable", [c] { c->onDisable(); });
    }
    // The object and its list may be gone after a call, so this must come before the loop touches
    // them again.
    if (freedSince(&o, freesAtStart)) return;
  }
}

// An address freed at count 5 is dead to a walk begun at 3, but not to an inner walk begun at 5,
// for which a new object may live there.
bool Lifecycle::freedSince(const SceneObject* object, std::uint64_t freesAtStart) const {
  if (frees_ == freesAtStart) return false;
  const auto it = freedDuringWalks_.find(object);
  return it != freedDuringWalks_.end() && it->second > freesAtStart;
}

}  // namespace engine
