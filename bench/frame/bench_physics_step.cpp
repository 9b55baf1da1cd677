// One physics step of a scene's colliders:
//   - one moving body (a trigger and a solid, as the virus carries) flying among 300 colliders
//     laid out like a cabin: seats, passengers' triggers, walls and poles;
//   - the plane's cabin at its largest, about 730 colliders (seat rows of three parts each,
//     passengers with head and body triggers, walls, the cabin's bounds), with the virus at rest
//     inside the bounds and a few walking staff: each a hierarchy whose root walks the aisle and
//     whose skeleton bobs, carrying a head and a body trigger, as content/people builds them.
//     At rest (the level left alone) and with the virus flying down the aisle.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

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

// --- the plane's cabin --------------------------------------------------------------------

constexpr int kRows = 32;          // seat rows along x
constexpr int kSeatsPerSide = 3;   // two sides of the aisle
constexpr float kRowPitch = 16;
constexpr float kCabinLength = kRows * kRowPitch;

/// A person as the content builds one: root > body > skeleton > torso > head, with a head
/// trigger and a body trigger, and limbs and parts with no collider.
SceneObject& addPerson(SceneObject& parent, Vec3 at, bool standing) {
  SceneObject& root = parent.createChild("person");
  root.transform().setLocalPosition(at);
  SceneObject& body = root.createChild("cuerpo");
  SceneObject& skeleton = body.createChild("esqueleto");
  SceneObject& torso = skeleton.createChild("torso");
  torso.transform().setLocalPosition({0, standing ? 10.0f : 4.0f, 0});
  for (const char* part : {"tronco", "cuello", "brazoIzquierdo", "brazoDerecho"}) torso.createChild(part);
  SceneObject& head = torso.createChild("cabeza");
  head.transform().setLocalPosition({0, 14, 0.3f});
  head.add<CapsuleCollider>(CapsuleColliderDef{.center = {0, -2.5f, 0}, .radius = 4, .height = 12, .trigger = true});
  for (int i = 0; i < 6; ++i) head.createChild("parte" + std::to_string(i));
  for (const char* part : {"cadera", "piernaIzquierda", "piernaDerecha"}) skeleton.createChild(part);
  if (standing) {
    SceneObject& figure = skeleton.createChild("figura");
    figure.add<CapsuleCollider>(CapsuleColliderDef{.center = {0, 5, 0}, .radius = 5, .height = 22, .trigger = true});
  }
  return root;
}

/// Walks the aisle and bobs, like the staff's walk (the root moves every frame, the skeleton
/// goes up and down, the limbs swing).
class Walker : public Behaviour {
 protected:
  void onFrame() override {
    seconds_ += world().frameSeconds();
    Transform& t = object().transform();
    const float x = static_cast<float>(std::fmod(seconds_ * 20.0, 2.0 * kCabinLength));
    t.setLocalPosition({x < kCabinLength ? x : 2 * kCabinLength - x, 0, t.localPosition().z});
    SceneObject* skeleton = object().child(0)->child(0);
    const auto swing = static_cast<float>(std::sin(seconds_ * 6.0));
    skeleton->transform().setLocalPosition({0, 0.4f * std::fabs(swing), 0});
    skeleton->child(1)->transform().setLocalRotation(eulerDegrees(25 * swing, 0, 0));
    skeleton->child(2)->transform().setLocalRotation(eulerDegrees(-25 * swing, 0, 0));
  }

 private:
  double seconds_ = 0;
};

struct PlaneCabin {
  MemoryPrefStore prefs;
  World world{WorldConfig{.prefs = &prefs}};
  SceneObject* virus = nullptr;

  explicit PlaneCabin(int walkers) {
    world.registerScene("plane", [this, walkers](World& w) {
      SceneObject& cabin = w.createObject("cabin");
      SceneObject& bounds = cabin.createChild("bounds");
      bounds.transform().setLocalPosition({kCabinLength / 2, 20, 0});
      bounds.add<BoxCollider>(BoxColliderDef{.size = {kCabinLength + 40, 60, 80}, .trigger = true});
      for (int side = -1; side <= 1; side += 2) {
        SceneObject& wall = cabin.createChild("wall");
        wall.transform().setLocalPosition({kCabinLength / 2, 20, static_cast<float>(side) * 38.0f});
        wall.add<BoxCollider>(BoxColliderDef{.size = {kCabinLength + 40, 60, 2}});
      }
      Random layout(11);
      for (int row = 0; row < kRows; ++row) {
        SceneObject& rowObject = cabin.createChild("row" + std::to_string(row));
        rowObject.transform().setLocalPosition({static_cast<float>(row) * kRowPitch, 0, 0});
        for (int side = -1; side <= 1; side += 2) {
          for (int seat = 0; seat < kSeatsPerSide; ++seat) {
            const float z = static_cast<float>(side) * (10.0f + 8.0f * static_cast<float>(seat));
            SceneObject& seatObject = rowObject.createChild("seat");
            seatObject.transform().setLocalPosition({0, 0, z});
            for (const Vec3& part : {Vec3{0, 3, 0}, Vec3{-3, 9, 0}, Vec3{0, 1, 3}}) {
              SceneObject& piece = seatObject.createChild("piece");
              piece.transform().setLocalPosition(part);
              piece.add<BoxCollider>(BoxColliderDef{.size = {6, 2, 6}});
            }
            if (layout.uniformFloat(0, 1) < 0.75f) addPerson(seatObject, {0, 2, 0}, false);
          }
        }
      }
      for (int i = 0; i < walkers; ++i) {
        SceneObject& walker = addPerson(cabin, {static_cast<float>(i) * kCabinLength / 3, 0, 0.5f * static_cast<float>(i)}, true);
        walker.add<Walker>();
      }
      virus = &w.createObject("virus");
      virus->transform().setPosition({10, 20, 0});
      virus->add<Body>();
      virus->add<SphereCollider>(SphereColliderDef{.radius = 3, .trigger = true});
      virus->add<SphereCollider>(SphereColliderDef{.radius = 2});
    });
    world.startScene("plane");
  }
};

/// The level left alone: each iteration is a frame of 1/50 s, one physics step.
void BM_PlaneCabinStepAtRest(benchmark::State& state) {
  PlaneCabin plane(static_cast<int>(state.range(0)));
  for (auto _ : state) plane.world.runFrame(FrameInput{.realSeconds = 0.02});
  state.counters["colliders"] = static_cast<double>(plane.world.physics().colliderCount());
}
BENCHMARK(BM_PlaneCabinStepAtRest)->Arg(0)->Arg(3);

/// The physics step alone, nothing moving at all.
void BM_PlaneCabinPhysicsStepNothingMoves(benchmark::State& state) {
  PlaneCabin plane(0);
  for (auto _ : state) plane.world.physics().step();
  state.counters["colliders"] = static_cast<double>(plane.world.physics().colliderCount());
}
BENCHMARK(BM_PlaneCabinPhysicsStepNothingMoves);

/// The virus flying down the aisle and back among the seats, with three walking staff.
void BM_PlaneCabinStepInFlight(benchmark::State& state) {
  PlaneCabin plane(3);
  float direction = 1;
  for (auto _ : state) {
    Transform& t = plane.virus->transform();
    if (t.position().x > kCabinLength) direction = -1;
    if (t.position().x < 0) direction = 1;
    t.translate({direction * 6.0f, 0, 0}, Space::World);
    plane.world.runFrame(FrameInput{.realSeconds = 0.02});
  }
}
BENCHMARK(BM_PlaneCabinStepInFlight);

}  // namespace
