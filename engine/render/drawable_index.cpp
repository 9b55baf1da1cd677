#include "engine/render/drawable_index.h"

#include <typeinfo>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/media/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/shape_mesh.h"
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
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack_.push_back(it->get());
  while (!stack_.empty()) {
    SceneObject* o = stack_.back();
    stack_.pop_back();
    if (!o->activeSelf() || o->destroyPending()) continue;
    for (const auto& component : o->components()) {
      Component* c = component.get();
      if (!c->enabled()) continue;
      const std::type_info& type = typeid(*c);
      if (type == typeid(ShapeMesh)) {
        shapes_.push_back(static_cast<const ShapeMesh*>(c));
      } else if (type == typeid(Camera)) {
        if (!camera_) camera_ = static_cast<const Camera*>(c);
      } else if (c->family() == Widget::kFamily) {
        widgets_.push_back(static_cast<Widget*>(c));
      } else if (auto* particles = dynamic_cast<const ParticleSystem*>(c)) {
        emitters_.push_back(particles);
      }
    }
    for (std::size_t i = o->childCount(); i-- > 0;) stack_.push_back(o->child(i));
  }
}

}  // namespace engine
