#pragma once
// Small scenes for the virus and hazard scripts: people with the hierarchy the landings walk,
// the virus rig, and tagged volumes.

#include <string>
#include <utility>

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"
#include "engine/core/scene_template.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/prefs/pref_value.h"
#include "tests/support/world_fixture.h"

namespace game::testing {

/// Writes "shown NAME" / "hidden NAME" to a timeline as its object is activated and hidden.
class VisibilityWatch : public engine::Behaviour {
 public:
  VisibilityWatch(engine::testing::Timeline& timeline, std::string label)
      : timeline_(&timeline), label_(std::move(label)) {}

 protected:
  void onEnable() override { timeline_->add("shown " + label_); }
  void onDisable() override { timeline_->add("hidden " + label_); }

 private:
  engine::testing::Timeline* timeline_;
  std::string label_;
};

struct PersonDef {
  std::string tag = "Pargela";
  bool infected = false;  ///< the infected marker starts active
  float triggerRadius = 1.0f;
  engine::testing::Timeline* timeline = nullptr;  ///< watches the effect and the marker when set
};

/// The parts of a person, found in a copy of personTemplate().
struct Person {
  engine::SceneObject* root = nullptr;
  engine::SceneObject* effect = nullptr;
  engine::SceneObject* marker = nullptr;
  engine::SceneObject* o = nullptr;  ///< the tagged object with the trigger
  engine::SceneObject* anchor = nullptr;
};

/// root → {body, anchor}; body → {effect, marker, skeleton}; skeleton → torso → O.
/// O sits 2 units above the root, the anchor at (0.5, 3, 0) from the root.
inline engine::SceneTemplate personTemplate(PersonDef def) {
  return engine::SceneTemplate{
      .name = "person", .build = [def](engine::SceneObject& root) {
        engine::SceneObject& body = root.createChild("body");
        engine::SceneObject& effect = body.createChild("effect");
        engine::SceneObject& marker = body.createChild("marker");
        engine::SceneObject& skeleton = body.createChild("skeleton");
        engine::SceneObject& torso = skeleton.createChild("torso");
        torso.transform().setLocalPosition({0, 1, 0});
        engine::SceneObject& o = torso.createChild("O");
        o.transform().setLocalPosition({0, 1, 0});
        o.setTag(def.tag);
        o.add<engine::SphereCollider>(engine::SphereColliderDef{.radius = def.triggerRadius, .trigger = true});
        engine::SceneObject& anchor = root.createChild("anchor");
        anchor.transform().setLocalPosition({0.5f, 3, 0});
        if (def.timeline) {
          effect.add<VisibilityWatch>(*def.timeline, "effect");
          marker.add<VisibilityWatch>(*def.timeline, "marker");
        }
        effect.setActive(false);
        marker.setActive(def.infected);
      }};
}

inline Person partsOf(engine::SceneObject& root) {
  engine::SceneObject* body = root.child(0);
  return Person{.root = &root,
                .effect = body->child(0),
                .marker = body->child(1),
                .o = body->child(2)->child(0)->child(0),
                .anchor = root.child(1)};
}

/// A tagged volume at `position`: a box of `size` (trigger unless `solid`).
inline engine::SceneObject& addVolume(engine::World& world, const std::string& tag, engine::Vec3 position,
                                      engine::Vec3 size, bool solid = false) {
  engine::SceneObject& o = world.createObject(tag);
  o.setTag(tag);
  o.transform().setPosition(position);
  o.add<engine::BoxCollider>(engine::BoxColliderDef{.size = size, .trigger = !solid});
  return o;
}

/// "key=value" for each store write, in order.
inline void recordWrites(engine::PrefStore& prefs, engine::testing::Timeline& timeline) {
  prefs.setWriteObserver([&timeline](std::string_view key, engine::PrefValue value) {
    timeline.add(std::string(key) + "=" + engine::formatPrefValue(value));
  });
}

}  // namespace game::testing
