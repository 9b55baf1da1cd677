#pragma once
// Helpers for the content tests: a world to copy templates into, the world-space shapes of the
// colliders of a copy, and a few geometric questions about them.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/shapes.h"
#include "engine/prefs/memory_pref_store.h"

namespace content::testing {

/// One live collider of a copy, in world space.
struct ColliderShape {
  engine::Shape shape;
  std::string tag;
  bool trigger = false;
  std::string name;  ///< of the collider's object
  const engine::SceneObject* object = nullptr;
};

struct Bounds {
  engine::Vec3 low{0, 0, 0};
  engine::Vec3 high{0, 0, 0};
  bool overlaps(const Bounds& other) const;
};

/// Every collider in `root`'s subtree whose object is active in the hierarchy.
std::vector<ColliderShape> collidersIn(engine::SceneObject& root);
/// Those of `all` tagged `tag`.
std::vector<ColliderShape> tagged(const std::vector<ColliderShape>& all, std::string_view tag);
/// Those of `all` whose bounds come within `reach` of `at`.
std::vector<const ColliderShape*> near(const std::vector<ColliderShape>& all, engine::Vec3 at, float reach);

Bounds boundsOf(const engine::Shape& shape);
/// `point` in the frame of `box`, relative to its centre.
engine::Vec3 inBoxFrame(const engine::Box& box, engine::Vec3 point);
/// The sphere lies wholly inside the box.
bool containsSphere(const engine::Box& box, const engine::Sphere& sphere);
/// The first of `shapes` that `shape` overlaps, or nullptr.
const ColliderShape* firstOverlap(const engine::Shape& shape, const std::vector<const ColliderShape*>& shapes);
const ColliderShape* firstOverlap(const engine::Shape& shape, const std::vector<ColliderShape>& shapes);

/// The person hierarchy's touched object O: root → body → skeleton → torso → O.
engine::SceneObject* touchedOf(engine::SceneObject& personRoot);

std::string text(engine::Vec3 v);

/// A world to copy templates into, with an in-memory store.
class ContentTest : public ::testing::Test {
 protected:
  engine::MemoryPrefStore prefs;
  engine::World world{engine::WorldConfig{.prefs = &prefs, .seed = 5}};
};

}  // namespace content::testing
