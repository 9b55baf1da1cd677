/*
 * Checks how a world builds, copies, searches and tears down the objects of a scene. Tests start a
 * scene through the fixture, act on the world, and often compare the timeline, where small
 * behaviours write as their calls come. A copy's creation calls run before instantiate returns,
 * while a scene's wait until its build function is done. Destruction and scene loads are only
 * requests until the step or frame ends, so tests look both before and after a frame, using
 * handles to see whether an object is gone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/prefs/pref_store.h"
#include "recorder.h"
#include "tests/support/world_fixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

/// Reads a value from the store in its creation call, as a freshly placed walker would.
class ReadsOnCreate : public Behaviour {
 public:
  explicit ReadsOnCreate(Timeline& timeline) : timeline_(&timeline) {}
  // An unset key reads as 0 here, so -1 tells a creation call that never ran from one that found
  // nothing stored.
  float seen = -1;

 protected:
  void onCreate() override {
    seen = world().prefs().getFloat("handover");
    timeline_->add("create reads " + std::to_string(static_cast<int>(seen)));
  }

 private:
  Timeline* timeline_;
};

/// Copies another template from its own creation call.
class CopiesOnCreate : public Behaviour {
 public:
  CopiesOnCreate(Timeline& timeline, const SceneTemplate& inner) : timeline_(&timeline), inner_(&inner) {}

 protected:
  void onCreate() override {
    timeline_->add("outer create begins");
    // The inner copy is made while the outer creation call is still running, so its own creation
    // call has to land between the two timeline lines.
    world().instantiate(*inner_);
    timeline_->add("outer create ends");
  }

 private:
  Timeline* timeline_;
  // Only pointed to: the template must still exist when the creation call runs, not just when this
  // behaviour is added.
  const SceneTemplate* inner_;
};

class SceneTest : public WorldFixture {
 protected:
  SceneTemplate walker() {
    // The build function runs afresh on the root of every copy. It captures the fixture, so the
    // template must not be used after the test. The reader sits on a child, which shows that
    // creation calls reach below the root.
    return SceneTemplate{.name = "walker", .build = [this](SceneObject& root) {
                           root.transform().setLocalPosition({1, 2, 3});
                           root.createChild("body").add<ReadsOnCreate>(timeline);
                         }};
  }
  void startEmpty() {
    startScene("empty", [](World&) {});
  }
};

TEST_F(SceneTest, ACopysCreationCallRunsInsideTheCopy) {
  startEmpty();
  const SceneTemplate recipe = walker();
  for (int value : {10, 20}) {
    // The value changes between the copies. If creation calls were put off to a later frame, both
    // copies would read 20.
    prefs.setFloat("handover", static_cast<float>(value));
    timeline.add("before copy");
    SceneObject& copy = world.instantiate(recipe, Vec3{5, 0, 0}, eulerDegrees(0, 90, 0));
    timeline.add("after copy");
    EXPECT_EQ(copy.child(0)->require<ReadsOnCreate>().seen, static_cast<float>(value));
  }
  EXPECT_THAT(timeline.entries, ElementsAre("before copy", "create reads 10", "after copy", "before copy",
                                            "create reads 20", "after copy"));
}

TEST_F(SceneTest, NestedCopiesRunTheirCreationCallsBeforeTheOuterOneReturns) {
  startEmpty();
  const SceneTemplate inner = walker();
  const SceneTemplate outer{.name = "outer",
                            .build = [&](SceneObject& root) { root.add<CopiesOnCreate>(timeline, inner); }};
  world.instantiate(outer);
  // No frame was stepped: all three lines come from the one instantiate call. The value read is 0
  // because this test stores nothing.
  EXPECT_THAT(timeline.entries, ElementsAre("outer create begins", "create reads 0", "outer create ends"));
}

TEST_F(SceneTest, CopiesArePlacedByTheirOwnPlacementAPositionOrAParent) {
  startEmpty();
  const SceneTemplate recipe = walker();
  SceneObject& own = world.instantiate(recipe);
  // With no placement given, the position set by the build function stands.
  EXPECT_EQ(own.transform().position(), Vec3(1, 2, 3));

  SceneObject& placed = world.instantiate(recipe, Vec3{-5, 0, 0}, eulerDegrees(0, 90, 0));
  // A given position replaces the recipe's own (1, 2, 3) and is not added to it, which would give
  // (-4, 2, 3).
  EXPECT_EQ(placed.transform().position(), Vec3(-5, 0, 0));
  EXPECT_NEAR(placed.transform().forward().x, 1.0f, 1e-6f);

  SceneObject& parent = world.createObject("parent");
  parent.transform().setPosition({100, 0, 0});
  SceneObject& under = world.instantiate(recipe, parent);
  EXPECT_EQ(under.parent(), &parent);
  // Under a parent the recipe's position counts as local: 100 + 1 along x, with y and z unchanged.
  EXPECT_EQ(under.transform().position(), Vec3(101, 2, 3));
  EXPECT_EQ(&under.root(), &parent);
}

TEST_F(SceneTest, ASceneCreatesEverythingBeforeAnyCreationCall) {
  class FindsSibling : public Behaviour {
   public:
    bool found = false;

   protected:
    // The sibling is created after this behaviour is added, so it is found only if creation calls
    // wait for the whole build function.
    void onCreate() override { found = world().findByName("made later") != nullptr; }
  };
  FindsSibling* finder = nullptr;
  startScene("s", [&finder](World& w) {
    finder = &w.createObject("first").add<FindsSibling>();
    w.createObject("made later");
  });
  EXPECT_TRUE(finder->found);
}

TEST_F(SceneTest, InactiveObjectsWaitForTheirCreationCallAndTakeNoTicks) {
  SceneObject* panel = nullptr;
  startScene("s", [&](World& w) {
    panel = &w.createObject("panel");
    // Switched off before the child gets its recorder, so the recorder is never active while the
    // scene is built.
    panel->setActive(false);
    panel->createChild("button").add<Recorder>(timeline, "button");
  });
  frames(2);
  EXPECT_TRUE(timeline.entries.empty());
  panel->setActive(true);
  // Switching on runs the creation and enable calls at once, without a frame; the start call waits
  // for the next one.
  EXPECT_THAT(timeline.entries, ElementsAre("create button", "enable button"));
  frame();
  panel->setActive(false);
  EXPECT_THAT(timeline.entries, ElementsAre("create button", "enable button", "start button", "physics button",
                                            "frame button", "disable button"));
}

TEST_F(SceneTest, FindByTagReturnsActiveObjectsInSceneOrder) {
  startScene("s", [](World& w) {
    w.createObject("a").setTag("Seat");
    SceneObject& hidden = w.createObject("hidden");
    hidden.setTag("Seat");
    hidden.setActive(false);
    SceneObject& parent = w.createObject("parent");
    parent.createChild("b").setTag("Seat");
    SceneObject& off = w.createObject("off");
    // The child below has not been switched off itself; it is left out because its parent is
    // inactive.
    off.setActive(false);
    off.createChild("under off").setTag("Seat");
  });
  std::vector<std::string> names;
  for (SceneObject* o : world.findByTag("Seat")) names.push_back(o->name());
  EXPECT_THAT(names, ElementsAre("a", "b"));
  EXPECT_TRUE(world.findByTag("seat").empty()) << "tags are case-sensitive";
  EXPECT_TRUE(world.findByTag("Never").empty()) << "a tag no object was ever given";
}

TEST_F(SceneTest, TagsGivenInTurnsAndFromPassingTextsAreEachFoundAlone) {
  // Tags alternate and repeat, and come from texts that are gone before the search.
  const std::vector<std::string> tags = {"Mapa", "Mapa", "Limite", "Mapa", "Circulo", "Circulo", "Mapa"};
  startScene("s", [&tags](World& w) {
    for (std::size_t i = 0; i < tags.size(); ++i) {
      std::string tag(tags[i].substr(0, 2));  // made afresh, not the text given
      tag.append(tags[i].substr(2));
      std::string name(1, 'o');  // not "o" + number, which GCC 12 warns of falsely (-Wrestrict)
      name.append(std::to_string(i));
      w.createObject(name).setTag(tag);
    }
    // A second tag replaces the first: o1 must leave the "Mapa" results and join "Limite". It is
    // tagged last of all yet expected before o2, since results follow scene order and not the
    // order of tagging.
    w.findByName("o1")->setTag("Limite");
  });
  const auto namesOf = [this](std::string_view tag) {
    std::vector<std::string> names;
    for (SceneObject* o : world.findByTag(tag)) names.push_back(o->name());
    return names;
  };
  EXPECT_THAT(namesOf("Mapa"), ElementsAre("o0", "o3", "o6"));
  EXPECT_THAT(namesOf("Limite"), ElementsAre("o1", "o2"));
  EXPECT_THAT(namesOf("Circulo"), ElementsAre("o4", "o5"));
  EXPECT_TRUE(world.findByName("o4")->compareTag("Circulo"));
  EXPECT_EQ(world.findByName("o1")->tag(), "Limite");
}

TEST_F(SceneTest, DestructionWaitsForTheEndOfTheStepAndEmptiesHandles) {
  class DestroysOther : public Behaviour {
   public:
    ObjectHandle target;
    bool targetStillThereAfterAsking = false;

   protected:
    void onFrame() override {
      // The handle is empty in frames after the destruction, and dereferencing it then would be
      // wrong.
      if (!target) return;
      world().destroy(*target);
      // Read straight after the request, in the same call, to show that the object still exists
      // until the step ends.
      targetStillThereAfterAsking = static_cast<bool>(target);
    }
  };
  DestroysOther* destroyer = nullptr;
  ObjectHandle child;
  startScene("s", [&](World& w) {
    // Created ahead of the victim. The expected timeline has no start or frame line of the victim,
    // so the request must come before its turn.
    destroyer = &w.createObject("destroyer").add<DestroysOther>();
    SceneObject& victim = w.createObject("victim");
    victim.add<Recorder>(timeline, "victim");
    child = victim.createChild("child").handle();
    destroyer->target = victim.handle();
  });
  timeline.clear();
  frame();
  EXPECT_TRUE(destroyer->targetStillThereAfterAsking);
  EXPECT_FALSE(destroyer->target);
  // The child was never named in the request; it goes with its parent.
  EXPECT_FALSE(child);
  // Once its destruction is asked for, the victim takes no more ticks.
  EXPECT_THAT(timeline.entries, ElementsAre("disable victim"));
  EXPECT_EQ(world.findByName("victim"), nullptr);
}

TEST_F(SceneTest, ASceneLoadReplacesEverythingButTheStore) {
  ObjectHandle old;
  startScene("first", [&](World& w) {
    SceneObject& o = w.createObject("old");
    o.add<Recorder>(timeline, "old");
    old = o.handle();
  });
  world.registerScene("second", [this](World& w) { w.createObject("new").add<Recorder>(timeline, "new"); });
  prefs.setInt("kept", 5);
  // Drops the creation and enable lines of the first scene, and the spy is cleared of that scene's
  // own event, so that exactly one "scene" event is expected below.
  timeline.clear();
  spy.clear();

  ASSERT_TRUE(world.loadScene("second"));
  frame();
  EXPECT_EQ(world.sceneName(), "second");
  EXPECT_FALSE(old);
  EXPECT_EQ(prefs.getInt("kept"), 5);
  // The old scene gets its whole frame before it is replaced. The new one is created and enabled
  // in that same frame, but its start call is left for the next.
  EXPECT_THAT(timeline.entries, ElementsAre("start old", "frame old", "disable old", "create new", "enable new"));
  ASSERT_EQ(spy.named("scene").size(), 1u);
  EXPECT_EQ(std::get<std::string>(*spy.named("scene")[0].field("name")), "second");
}

TEST_F(SceneTest, AnUnknownSceneIsRefusedWithALogLine) {
  startEmpty();
  EXPECT_FALSE(world.loadScene("Nowhere"));
  // A frame is stepped because loads happen at its end: a load queued in spite of the refusal
  // would show here.
  frame();
  EXPECT_EQ(world.sceneName(), "empty");
  EXPECT_THAT(spy.logLines(), ElementsAre("no scene named \"Nowhere\"; staying in \"empty\""));
}

TEST_F(SceneTest, ReparentingKeepsWorldPlacementAndRefusesCycles) {
  startEmpty();
  SceneObject& rig = world.createObject("rig");
  rig.transform().setPosition({10, 0, 0});
  SceneObject& camera = rig.createChild("camera");
  camera.transform().setLocalPosition({-6, 2, 0});
  SceneObject& person = world.createObject("person");
  person.transform().setPosition({0, 0, 5});
  person.transform().setRotation(eulerDegrees(0, 90, 0));

  rig.setParent(&person);
  EXPECT_EQ(rig.parent(), &person);
  EXPECT_NEAR(glm::distance(rig.transform().position(), Vec3(10, 0, 0)), 0.0f, 1e-4f);
  // The camera stood at 10 - 6 = 4 along x. Its local values are untouched, so it stays there only
  // if the rig's new local placement makes up for the person's position and turn.
  EXPECT_NEAR(glm::distance(camera.transform().position(), Vec3(4, 2, 0)), 0.0f, 1e-4f);
  EXPECT_EQ(&camera.root(), &person);

  // The camera is already below the person by way of the rig. The request is ignored and the
  // person stays a root.
  person.setParent(&camera);  // would make a cycle
  EXPECT_EQ(person.parent(), nullptr);

  rig.setParent(nullptr);
  EXPECT_EQ(rig.parent(), nullptr);
  EXPECT_NEAR(glm::distance(rig.transform().position(), Vec3(10, 0, 0)), 0.0f, 1e-4f);
  // The rig was the first root; on becoming one again it joins the end of the list, after the
  // person.
  EXPECT_EQ(world.roots().back().get(), &rig);
}

TEST_F(SceneTest, ChildrenKeepTheirOrderAndOutOfRangeReadsNothing) {
  startEmpty();
  SceneObject& root = world.createObject("root");
  root.createChild("effect");
  root.createChild("marker");
  EXPECT_EQ(root.child(0)->name(), "effect");
  EXPECT_EQ(root.child(1)->name(), "marker");
  EXPECT_EQ(root.child(2), nullptr);
}

}  // namespace
}  // namespace engine::testing
