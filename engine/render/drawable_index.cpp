/*
 * Flattens the world's object tree into the lists of things a frame draws. `refresh` compares the
 * stored versions and first root with the world's and, on a mismatch, walks the tree again, then
 * records what it walked. The walk is depth first on an explicit stack whose entries are either an
 * object or a run of a set's pieces, so whatever must be drawn first is pushed last. The lists
 * borrow pointers into the scene and own nothing.
 */
#include "engine/render/drawable_index.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/media/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/shape_mesh.h"
#include "engine/render/shape_set.h"
#include "engine/ui/widget.h"

namespace engine {

bool DrawableIndex::current(const World& world) const {
  if (!found_ || world_ != &world || hierarchyVersion_ != world.hierarchyVersion() ||
      activityVersion_ != world.activityVersion() || componentsVersion_ != world.componentsVersion()) {
    return false;
  }
  // Lists found from no roots hold nothing; otherwise the first root must be the same live object.
  const auto& roots = world.roots();
  return roots.empty() ? !hadRoots_ : hadRoots_ && firstRoot_.get() == roots.front().get();
}

bool DrawableIndex::refresh(World& world) {
  if (current(world)) return false;
  find(world);
  world_ = &world;
  hierarchyVersion_ = world.hierarchyVersion();
  activityVersion_ = world.activityVersion();
  componentsVersion_ = world.componentsVersion();
  hadRoots_ = !world.roots().empty();
  firstRoot_ = hadRoots_ ? world.roots().front()->handle() : ObjectHandle{};
  found_ = true;
  return true;
}

void DrawableIndex::find(World& world) {
  camera_ = nullptr;
  shapes_.clear();
  widgets_.clear();
  emitters_.clear();
  stack_.clear();
  const auto& roots = world.roots();
  // Pushed back to front, so that the first root comes off the stack first.
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack_.push_back(Visit{.object = it->get()});
  while (!stack_.empty()) {
    const Visit visit = stack_.back();
    stack_.pop_back();
    if (visit.set) {
      const Transform* transform = &visit.set->object().transform();
      for (std::uint32_t i = visit.from; i < visit.to; ++i) {
        const ShapePart& part = visit.set->parts()[i];
        shapes_.push_back(IndexedShape{.look = &part.shape, .transform = transform, .part = &part});
      }
      continue;
    }
    SceneObject* o = visit.object;
    // Leaving here also drops everything below the object, since its children are never pushed.
    // That is why its own flag is enough and no parent has to be asked.
    if (!o->activeSelf() || o->destroyPending()) continue;
    // Scratch for this one object: it is used up by `pushChildrenAndPieces` before the next entry
    // is popped.
    sets_.clear();
    for (const auto& component : o->components()) {
      Component* c = component.get();
      if (!c->enabled()) continue;
      const void* family = c->family();
      if (family == ShapeMesh::kFamily) {
        const auto* mesh = static_cast<const ShapeMesh*>(c);
        shapes_.push_back(IndexedShape{.look = &mesh->def(), .transform = &o->transform()});
      } else if (family == ShapeSet::kFamily) {
        const auto* set = static_cast<const ShapeSet*>(c);
        if (set->size() > 0) sets_.emplace_back(set, static_cast<std::uint32_t>(set->size()));
      } else if (typeid(*c) == typeid(Camera)) {
        // The `typeid` test matches `Camera` exactly, not a class derived from it. The first one
        // met in scene order wins.
        if (!camera_) camera_ = static_cast<const Camera*>(c);
      } else if (family == Widget::kFamily) {
        widgets_.push_back(static_cast<Widget*>(c));
      } else if (auto* particles = dynamic_cast<const ParticleSystem*>(c)) {
        emitters_.push_back(particles);
      }
    }
    if (sets_.empty()) {
      for (std::size_t i = o->childCount(); i-- > 0;) stack_.push_back(Visit{.object = o->child(i)});
    } else {
      pushChildrenAndPieces(*o);
    }
  }
}

void DrawableIndex::pushChildrenAndPieces(SceneObject& o) {
  // Last off the stack first: the pieces drawn after child k - 1, then child k - 1, down to the
  // pieces drawn before the first child. A set's pieces keep their own order: walking back from
  // its last, a piece goes with the group of the piece after it when that group comes earlier.
  const auto children = static_cast<std::uint32_t>(o.childCount());
  // With 2 children and pieces whose `childrenBefore` is 0, 1 and 5, k = 2 takes the last piece (5
  // counts as 2) and child 1, k = 1 the middle piece and child 0, and k = 0 the first piece. They
  // come off as piece, child 0, piece, child 1, piece.
  for (std::uint32_t k = children + 1; k-- > 0;) {
    // Sets are taken in reverse too, so between the same two children an earlier component's
    // pieces are drawn first.
    for (auto it = sets_.rbegin(); it != sets_.rend(); ++it) {
      const ShapeSet& set = *it->first;
      std::uint32_t& left = it->second;
      const std::uint32_t to = left;
      while (left > 0 && std::min(set.parts()[left - 1].childrenBefore, children) >= k) --left;
      if (left < to) stack_.push_back(Visit{.set = &set, .from = left, .to = to});
    }
    if (k > 0) stack_.push_back(Visit{.object = o.child(k - 1)});
  }
}

}  // namespace engine
