// One physics step of one moving body (a trigger and a solid, as the virus carries) among 300
// colliders laid out like a cabin: seats, passengers' triggers, walls and poles.

#include <benchmark/benchmark.h>

#include "engine/core/behaviour.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/memory_pref_store.h"

namespace {

using namespace engine;

/// Flies back and forth along the cabin, so contacts begin and end as it goes.
class Flyer : public Behaviour {
 protected:
  void onPhysics() override {
    Transform& t = object().transform();
    if (t.position().x > 520) direction_ = -1;
    if (t.position().x < -580) direction_ = 1;
    t.translate({direction_ * 7.5f, 0, 0}, Space::World);
  }

 private:
  float direction_ = 1;
};

void buildCabin(World& w) {
  Random layout(5);
  for (int i = 0; i < 300; ++i) {
    SceneObject& o = w.createObject("thing" + std::to_string(i));
    const float x = layout.uniformFloat(-600, 540);
    const float y = layout.uniformFloat(-40, 40);
    const float z = layout.uniformFloat(-60, 60);
    o.transform().setPosition({x, y, z});
    o.transform().setRotation(eulerDegrees(0, layout.uniformFloat(0, 360), 0));
    switch (i % 3) {
      case 0: o.add<BoxCollider>(BoxColliderDef{.size = {10, 12, 10}}); break;
      case 1: o.add<CapsuleCollider>(CapsuleColliderDef{.radius = 4, .height = 20, .trigger = true}); break;
      default: o.add<SphereCollider>(SphereColliderDef{.radius = 5, .trigger = true}); break;
    }
    o.setTag(i % 3 == 0 ? "Mapa" : "Pargela");
  }
  SceneObject& virus = w.createObject("virus");
  virus.transform().setPosition({-580, 0, 0});
  virus.add<Body>();
  virus.add<SphereCollider>(SphereColliderDef{.radius = 2, .trigger = true});
  virus.add<SphereCollider>(SphereColliderDef{.radius = 1.5f});
  virus.add<Flyer>();
}

void BM_PhysicsStepOneBodyAmong300(benchmark::State& state) {
  MemoryPrefStore prefs;
  World world(WorldConfig{.prefs = &prefs});
  world.registerScene("cabin", buildCabin);
  world.startScene("cabin");
  SceneObject* virus = world.findByName("virus");
  float direction = 1;
  for (auto _ : state) {
    Transform& t = virus->transform();
    if (t.position().x > 520) direction = -1;
    if (t.position().x < -580) direction = 1;
    t.translate({direction * 7.5f, 0, 0}, Space::World);
    world.physics().step();
    benchmark::DoNotOptimize(world.physics().overlappingPairs().size());
  }
}
BENCHMARK(BM_PhysicsStepOneBodyAmong300);

void BM_FrameWithOnePhysicsStep(benchmark::State& state) {
  MemoryPrefStore prefs;
  World world(WorldConfig{.prefs = &prefs});
  world.registerScene("cabin", buildCabin);
  world.startScene("cabin");
  for (auto _ : state) {
    world.runFrame(FrameInput{.realSeconds = 0.02});
  }
}
BENCHMARK(BM_FrameWithOnePhysicsStep);

}  // namespace
