/*
 * Plays one small scene twice with the same seed and once with another, and compares everything
 * the world's event stream reported, turned into JSON lines. The scene draws its positions from
 * the world's own generator and gets fixed frame lengths and touches, so the seed is the one thing
 * that differs between runs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/physics/collider.h"
#include "tests/support/world_fixture.h"

namespace engine::testing {
namespace {

/// Drops a sphere at a random place every half second and reports what it hits.
class Dropper : public Behaviour {
 protected:
  void onStart() override { startRoutine(drop()); }
  void onTriggerBegin(SceneObject& other) override {
    world().events().emit("hit", {{"what", other.name()}});
  }

 private:
  Routine drop() {
    for (;;) {
      co_await waitSeconds(0.5);
      const auto x = static_cast<float>(world().random().uniformInt(-10, 10));
      object().transform().setPosition({x, 0, 0});
      world().events().emit("drop", {{"x", static_cast<double>(x)}});
    }
  }
};

std::vector<std::string> run(std::uint64_t seed) {
  // Declared before the world, which is given its address, so it is destroyed after it.
  MemoryPrefStore prefs;
  World world(WorldConfig{.prefs = &prefs, .seed = seed});
  std::vector<std::string> lines;
  world.events().subscribe([&lines](const Event& e) { lines.push_back(toJsonLine(e)); });
  world.registerScene("s", [](World& w) {
    SceneObject& dropper = w.createObject("dropper");
    dropper.add<Body>();
    dropper.add<SphereCollider>(SphereColliderDef{.radius = 0.4f, .trigger = true});
    dropper.add<Dropper>();
    for (int i = -10; i < 10; i += 3) {
      SceneObject& target = w.createObject("target" + std::to_string(i));
      target.transform().setPosition({static_cast<float>(i), 0, 0});
      target.add<BoxCollider>();
    }
  });
  world.startScene("s");
  // Ten seconds in all, enough for at most 20 drops at one per half second, so a log of more than
  // 20 lines must hold other events as well.
  for (int i = 0; i < 600; ++i) {
    world.runFrame(FrameInput{.realSeconds = 1.0 / 60.0,
                              .touches = {TouchEvent{.kind = TouchEventKind::Down, .positionPx = {1, 2}}}});
  }
  return lines;
}

TEST(DeterminismTest, TheSameSeedAndInputsGiveTheSameEventStream) {
  const auto first = run(11);
  EXPECT_GT(first.size(), 20u);
  EXPECT_EQ(first, run(11));
  EXPECT_NE(first, run(12));
}

}  // namespace
}  // namespace engine::testing
