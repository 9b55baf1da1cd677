#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "recorder.h"
#include "tests/support/world_fixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// Moves its object along +x by a fixed distance every physics tick.
class Mover : public Behaviour {
 public:
  explicit Mover(float stepUnits) : step_(stepUnits) {}

 protected:
  void onPhysics() override { object().transform().translate({step_, 0, 0}, Space::World); }

 private:
  float step_;
};

// A moving virus-like body with a trigger, flying along x at 1 unit per physics step into a
// row of things. Frames are one physics step long.
class ContactTest : public WorldFixture {
 protected:
  SceneObject* virus = nullptr;

  void step(int count = 1) { frames(count, 0.02); }

  SceneObject& addStatic(World& w, const std::string& name, Vec3 position, bool trigger) {
    SceneObject& o = w.createObject(name);
    o.transform().setPosition(position);
    o.add<BoxCollider>(BoxColliderDef{.size = {2, 2, 2}, .trigger = trigger});
    o.add<Recorder>(timeline, name).recordTicks = false;
    return o;
  }
  void buildRow(std::function<void(World&)> more = {}) {
    startScene("row", [this, more](World& w) {
      virus = &w.createObject("virus");
      virus->add<Body>();
      virus->add<SphereCollider>(SphereColliderDef{.radius = 0.5f, .trigger = true});
      virus->add<Mover>(1.0f);
      auto& recorder = virus->add<Recorder>(timeline, "virus");
      recorder.recordTicks = false;
      if (more) more(w);
    });
  }
  std::vector<std::string> contacts() const { return timeline.contacts(); }
  /// The contacts the virus heard of.
  std::vector<std::string> virusEntries() const {
    std::vector<std::string> out;
    for (const auto& e : contacts()) {
      if (e.ends_with(" virus")) out.push_back(e);
    }
    return out;
  }
};

TEST_F(ContactTest, APairBeginsContinuesAndEndsAcrossSteps) {
  // The zone spans x 4..6; the virus (radius 0.5) is at x = step number after each step.
  buildRow([this](World& w) { addStatic(w, "zone", {5, 0, 0}, true); });
  step(3);
  EXPECT_THAT(contacts(), IsEmpty());
  step();  // x = 4: touching counts
  EXPECT_THAT(contacts(), ElementsAre("begin zone virus", "begin virus zone"));
  timeline.clear();
  step(2);  // x = 5, 6
  EXPECT_THAT(virusEntries(), ElementsAre("continue zone virus", "continue zone virus"));
  timeline.clear();
  step();  // x = 7 reaches 6.5 > 6
  EXPECT_THAT(contacts(), ElementsAre("end zone virus", "end virus zone"));
  timeline.clear();
  step(3);
  EXPECT_THAT(contacts(), IsEmpty());
}

TEST_F(ContactTest, ADeactivatedColliderDropsItsPairsWithoutAnEnd) {
  SceneObject* zone = nullptr;
  buildRow([&](World& w) { zone = &addStatic(w, "zone", {6, 0, 0}, true); });
  step(5);
  timeline.clear();
  zone->setActive(false);
  step();
  EXPECT_THAT(virusEntries(), IsEmpty());
  EXPECT_THAT(timeline.entries, ElementsAre("disable zone"));
  timeline.clear();
  zone->setActive(true);
  step();  // x = 7, still inside: a new begin
  EXPECT_THAT(virusEntries(), ElementsAre("begin zone virus"));
}

TEST_F(ContactTest, ADisabledColliderComponentTakesPartInNothing) {
  SceneObject* zone = nullptr;
  buildRow([&](World& w) {
    zone = &addStatic(w, "zone", {5, 0, 0}, true);
    zone->require<BoxCollider>().setEnabled(false);
  });
  step(8);
  EXPECT_THAT(virusEntries(), IsEmpty());
}

TEST_F(ContactTest, ADestroyedColliderGivesNoEnd) {
  SceneObject* zone = nullptr;
  buildRow([&](World& w) { zone = &addStatic(w, "zone", {5, 0, 0}, true); });
  step(5);
  timeline.clear();
  world.destroy(*zone);
  step(3);
  EXPECT_THAT(virusEntries(), IsEmpty());
  EXPECT_EQ(world.physics().colliderCount(), 1u);
}

TEST_F(ContactTest, SolidPairsReportOnlyTheirFirstTouch) {
  buildRow([this](World& w) {
    virus->add<SphereCollider>(SphereColliderDef{.radius = 0.5f});
    addStatic(w, "wall", {5, 0, 0}, false);
  });
  step(8);
  // The virus's trigger meets the wall as a trigger pair; its solid body as a solid pair.
  EXPECT_THAT(virusEntries(), ElementsAre("begin wall virus", "solid wall virus", "continue wall virus",
                                          "continue wall virus", "end wall virus"));
}

TEST_F(ContactTest, StaticCollidersNeverTouchEachOther) {
  buildRow([this](World& w) {
    addStatic(w, "seat", {100, 0, 0}, false);
    addStatic(w, "passenger", {100, 0.5f, 0}, true);
  });
  step(3);
  EXPECT_THAT(contacts(), IsEmpty());
}

TEST_F(ContactTest, ABodysCollidersBelowItReportToTheBodyAndNeverToEachOther) {
  buildRow([this](World& w) {
    SceneObject& shell = virus->createChild("shell");
    shell.add<SphereCollider>(SphereColliderDef{.radius = 0.5f, .trigger = true});
    addStatic(w, "zone", {3, 0, 0}, true);
  });
  step(2);
  // Both the virus's own collider and the shell's touch the zone; the body hears both pairs.
  EXPECT_THAT(virusEntries(), ElementsAre("begin zone virus", "begin zone virus"));
}

TEST_F(ContactTest, ContactsFollowAReparentedBody) {
  SceneObject* carrier = nullptr;
  buildRow([&](World& w) {
    carrier = &w.createObject("carrier");
    carrier->transform().setPosition({50, 0, 0});
    addStatic(w, "far zone", {50, 0, 0}, true);
  });
  step();
  virus->setParent(carrier, false);  // lands at the carrier's origin, inside the far zone
  virus->transform().setLocalPosition({0, 0, 0});
  timeline.clear();
  step();
  EXPECT_THAT(virusEntries(), ElementsAre("begin far zone virus"));
}

TEST_F(ContactTest, SimultaneousContactsComeInCreationOrder) {
  buildRow([this](World& w) {
    addStatic(w, "first", {3, 0, 0}, true);
    addStatic(w, "second", {3, 0, 0.5f}, true);
  });
  step(2);
  EXPECT_THAT(virusEntries(), ElementsAre("begin first virus", "begin second virus"));
}

TEST_F(ContactTest, EndsComeBeforeBeginsWithinAStep) {
  // Two zones side by side: the step from x 4 to x 5 leaves the first and enters the second.
  buildRow([this](World& w) {
    SceneObject& first = w.createObject("first");
    first.transform().setPosition({3, 0, 0});
    first.add<SphereCollider>(SphereColliderDef{.radius = 0.6f, .trigger = true});
    first.add<Recorder>(timeline, "first").recordTicks = false;
    SceneObject& second = w.createObject("second");
    second.transform().setPosition({6, 0, 0});
    second.add<SphereCollider>(SphereColliderDef{.radius = 0.6f, .trigger = true});
    second.add<Recorder>(timeline, "second").recordTicks = false;
  });
  step(4);
  timeline.clear();
  step();
  EXPECT_THAT(virusEntries(), ElementsAre("end first virus", "begin second virus"));
}

}  // namespace
}  // namespace engine::testing
