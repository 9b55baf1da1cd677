// The calls a scene's components hear while the scene is being brought to life, when the first
// creation call of the walk changes the tree the walk is going through.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "recorder.h"
#include "tests/support/world_fixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

/// Runs a hook from its creation call.
class RunsOnCreate : public Behaviour {
 public:
  explicit RunsOnCreate(std::function<void()> hook) : hook_(std::move(hook)) {}

 protected:
  void onCreate() override { hook_(); }

 private:
  std::function<void()> hook_;
};

/// The scene every case starts: one root whose first child acts, then a witness and two subtrees.
///
///   root
///   ├── actor     [RunsOnCreate]
///   ├── witness   [Recorder "witness"]
///   ├── panel     (active or not)
///   │   └── inPanel   [Recorder "inPanel"]
///   └── shelf
///       └── onShelf   [Recorder "onShelf"]
struct Tree {
  // Handles, because an act can destroy an object or replace the whole scene; the handle then
  // tests as false instead of dangling.
  ObjectHandle root;
  ObjectHandle panel;
  ObjectHandle inPanel;
  ObjectHandle shelf;
  ObjectHandle onShelf;
};

// One change made by the actor's creation call. `afterBuild` is the full timeline once the scene
// has started, `afterShown` the full timeline of the activation that follows; both are compared
// exactly, so a missing or repeated call fails.
struct WalkCase {
  const char* name;
  bool panelActive;
  void (*act)(World& world, Tree& tree, Timeline& timeline);
  std::vector<std::string> afterBuild;
  /// After `shown` is made active, when it still exists.
  std::vector<std::string> afterShown = {};
  // Picks the handle that the test activates afterwards. With the default, a panel that is already
  // active must produce no calls.
  ObjectHandle Tree::*shown = &Tree::panel;
  bool onShelfRemains = true;
  const char* sceneAfter = "tree";
};

void PrintTo(const WalkCase& c, std::ostream* out) { *out << c.name; }

class LifecycleWalk : public WorldFixture, public ::testing::WithParamInterface<WalkCase> {
 protected:
  Tree tree;
};

TEST_P(LifecycleWalk, CallsFollowTheTreeAsTheFirstCreationCallLeftIt) {
  const WalkCase& c = GetParam();
  startScene("tree", [this, &c](World& w) {
    SceneObject& root = w.createObject("root");
    // The hook reads the tree only when it runs. The tree is filled at the end of this builder,
    // and creation calls wait until the builder has returned.
    root.createChild("actor").add<RunsOnCreate>([this, &c, &w] { c.act(w, tree, timeline); });
    root.createChild("witness").add<Recorder>(timeline, "witness");
    SceneObject& panel = root.createChild("panel");
    panel.setActive(c.panelActive);
    panel.createChild("inPanel").add<Recorder>(timeline, "inPanel");
    SceneObject& shelf = root.createChild("shelf");
    shelf.createChild("onShelf").add<Recorder>(timeline, "onShelf");
    tree = Tree{.root = root.handle(),
                .panel = panel.handle(),
                .inPanel = panel.child(0)->handle(),
                .shelf = shelf.handle(),
                .onShelf = shelf.child(0)->handle()};
  });
  EXPECT_THAT(timeline.entries, ElementsAreArray(c.afterBuild));
  EXPECT_EQ(world.sceneName(), c.sceneAfter);
  // The handle and the lookup by name must agree: an object destroyed during the walk is gone from
  // both by the time the scene start returns.
  EXPECT_EQ(static_cast<bool>(tree.onShelf), c.onShelfRemains);
  EXPECT_EQ(world.findByName("onShelf") != nullptr, c.onShelfRemains);

  timeline.clear();
  // Skipped when the handle is empty, as after a switch to another scene; the expected list is
  // then empty too.
  if (const ObjectHandle& shown = tree.*c.shown) shown->setActive(true);
  EXPECT_THAT(timeline.entries, ElementsAreArray(c.afterShown));
}

// Left alone, the walk goes down the tree in order: witness, inPanel, onShelf. An object that the
// act makes live, by showing it or moving it under a shown parent, comes to life at once, so
// inPanel then precedes witness, and the walk does not create it again. An object that is hidden
// when its turn comes is passed over and gets its creation call when it is next shown.
INSTANTIATE_TEST_SUITE_P(
    FirstCall, LifecycleWalk,
    ::testing::Values(
        WalkCase{.name = "changes_nothing",
                 .panelActive = true,
                 .act = [](World&, Tree&, Timeline&) {},
                 .afterBuild = {"create witness", "enable witness", "create inPanel", "enable inPanel",
                                "create onShelf", "enable onShelf"}},
        WalkCase{.name = "hides_the_root_of_the_walk",
                 .panelActive = true,
                 .act = [](World&, Tree& tree, Timeline&) { tree.root->setActive(false); },
                 .afterBuild = {},
                 .afterShown = {"create witness", "enable witness", "create inPanel", "enable inPanel",
                                "create onShelf", "enable onShelf"},
                 .shown = &Tree::root},
        WalkCase{.name = "hides_a_later_sibling",
                 .panelActive = true,
                 .act = [](World&, Tree& tree, Timeline&) { tree.panel->setActive(false); },
                 .afterBuild = {"create witness", "enable witness", "create onShelf", "enable onShelf"},
                 .afterShown = {"create inPanel", "enable inPanel"}},
        WalkCase{.name = "shows_a_later_sibling",
                 .panelActive = false,
                 .act = [](World&, Tree& tree, Timeline&) { tree.panel->setActive(true); },
                 .afterBuild = {"create inPanel", "enable inPanel", "create witness", "enable witness",
                                "create onShelf", "enable onShelf"}},
        WalkCase{.name = "hides_then_shows_a_later_sibling",
                 .panelActive = true,
                 .act =
                     [](World&, Tree& tree, Timeline&) {
                       // The panel's child has not been created yet, so hiding it sends no disable
                       // notice. Showing it again brings inPanel to life at once, ahead of
                       // witness, instead of leaving it to the walk.
                       tree.panel->setActive(false);
                       tree.panel->setActive(true);
                     },
                 .afterBuild = {"create inPanel", "enable inPanel", "create witness", "enable witness",
                                "create onShelf", "enable onShelf"}},
        WalkCase{.name = "moves_an_unvisited_object_under_a_hidden_one",
                 .panelActive = false,
                 .act = [](World&, Tree& tree, Timeline&) { tree.onShelf->setParent(tree.panel.get()); },
                 .afterBuild = {"create witness", "enable witness"},
                 .afterShown = {"create inPanel", "enable inPanel", "create onShelf", "enable onShelf"}},
        WalkCase{.name = "moves_an_object_out_from_under_a_hidden_one",
                 .panelActive = false,
                 .act = [](World&, Tree& tree, Timeline&) { tree.inPanel->setParent(tree.shelf.get()); },
                 .afterBuild = {"create inPanel", "enable inPanel", "create witness", "enable witness",
                                "create onShelf", "enable onShelf"}},
        WalkCase{.name = "destroys_a_later_object",
                 .panelActive = true,
                 .act = [](World& w, Tree& tree, Timeline&) { w.destroy(*tree.onShelf); },
                 .afterBuild = {"create witness", "enable witness", "create inPanel", "enable inPanel"},
                 .onShelfRemains = false},
        WalkCase{.name = "makes_objects_under_a_hidden_and_a_shown_parent",
                 .panelActive = false,
                 .act =
                     [](World&, Tree& tree, Timeline& timeline) {
                       // Waits with the hidden panel, and follows inPanel when shown because it is
                       // the later child.
                       tree.panel->createChild("new").add<Recorder>(timeline, "underPanel");
                       // The shelf counts as live although the walk has not reached it, so this
                       // child is created on the spot, before witness and before its older sibling
                       // onShelf.
                       tree.shelf->createChild("new").add<Recorder>(timeline, "onShelfToo");
                     },
                 .afterBuild = {"create onShelfToo", "enable onShelfToo", "create witness", "enable witness",
                                "create onShelf", "enable onShelf"},
                 .afterShown = {"create inPanel", "enable inPanel", "create underPanel", "enable underPanel"}},
        WalkCase{.name = "starts_another_scene",
                 .panelActive = true,
                 .act =
                     [](World& w, Tree&, Timeline& timeline) {
                       w.registerScene("other", [&timeline](World& o) {
                         o.createObject("other").add<Recorder>(timeline, "other");
                       });
                       // Ends the walk: witness, inPanel and onShelf are never created, and having
                       // never been enabled they send no disable notices either.
                       w.startScene("other");
                     },
                 .afterBuild = {"create other", "enable other"},
                 .onShelfRemains = false,
                 .sceneAfter = "other"}),
    [](const auto& walk) { return std::string(walk.param.name); });

/// Runs a hook from its disable notice.
class RunsOnDisable : public Behaviour {
 public:
  explicit RunsOnDisable(std::function<void()> hook) : hook_(std::move(hook)) {}

 protected:
  void onDisable() override { hook_(); }

 private:
  std::function<void()> hook_;
};

/// The scene a scene end meets: the first root acts on its disable notice.
///
///   first     [RunsOnDisable] [Recorder "first"]
///   second
///   ├── s1    [Recorder "s1"]
///   └── s2    [Recorder "s2"]
///   third     [Recorder "third"]
struct EndingTree {
  ObjectHandle second;
  ObjectHandle s1;
  ObjectHandle s2;
  ObjectHandle third;
};

// One change made while a scene is ending, and the full list of calls heard from then on, the new
// scene adding none.
struct EndCase {
  const char* name;
  void (*act)(World& world, EndingTree& tree, Timeline& timeline);
  std::vector<std::string> notices;
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class SceneEnd : public WorldFixture, public ::testing::WithParamInterface<EndCase> {
 protected:
  EndingTree tree;
};

TEST_P(SceneEnd, DisableNoticesFollowTheTreeAsTheCallsLeaveIt) {
  const EndCase& c = GetParam();
  startScene("ending", [this, &c](World& w) {
    SceneObject& first = w.createObject("first");
    // Comes before the recorder on the same object, so whatever the act causes is listed ahead of
    // "disable first".
    first.add<RunsOnDisable>([this, &c, &w] { c.act(w, tree, timeline); });
    first.add<Recorder>(timeline, "first");
    SceneObject& second = w.createObject("second");
    second.createChild("s1").add<Recorder>(timeline, "s1");
    second.createChild("s2").add<Recorder>(timeline, "s2");
    SceneObject& third = w.createObject("third");
    third.add<Recorder>(timeline, "third");
    tree = EndingTree{.second = second.handle(),
                      .s1 = second.child(0)->handle(),
                      .s2 = second.child(1)->handle(),
                      .third = third.handle()};
  });
  timeline.clear();
  // Starting another scene ends the running one. This one makes no objects, so a root found
  // afterwards would be a leftover, such as the one a case makes during the end.
  startScene("empty", [](World&) {});
  EXPECT_THAT(timeline.entries, ElementsAreArray(c.notices));
  // Moving an object elsewhere in the tree does not save it from the scene's end.
  EXPECT_FALSE(tree.second);
  EXPECT_FALSE(tree.s1);
  EXPECT_FALSE(tree.third);
  EXPECT_EQ(world.roots().size(), 0u);
}

// Untouched, the notices go root by root, parent before children: first, s1, s2, third. An object
// that the act moves or hides hears its notice at once and is passed over when its old turn comes,
// so moving s2 to the root gives s2, first, s1, third. Destroying s1 changes nothing, as it is
// going already.
INSTANTIATE_TEST_SUITE_P(
    FirstNotice, SceneEnd,
    ::testing::Values(
        EndCase{.name = "changes_nothing",
                .act = [](World&, EndingTree&, Timeline&) {},
                .notices = {"disable first", "disable s1", "disable s2", "disable third"}},
        EndCase{.name = "sees_every_object_going",
                .act =
                    [](World&, EndingTree& tree, Timeline& timeline) {
                      // Reads two objects whose own notices are still to come: both are marked as
                      // going before the first notice is sent.
                      const bool going = tree.s2->destroyPending() && tree.third->destroyPending();
                      timeline.add(going ? "all going" : "some stay");
                    },
                .notices = {"all going", "disable first", "disable s1", "disable s2", "disable third"}},
        EndCase{.name = "makes_a_child_of_a_later_root",
                .act =
                    [](World&, EndingTree& tree, Timeline& timeline) {
                      // A parent that is already going still accepts a child, which comes to life
                      // at once. The expected list has no disable notice for it.
                      tree.second->createChild("late").add<Recorder>(timeline, "late");
                    },
                .notices = {"create late", "enable late", "disable first", "disable s1", "disable s2",
                            "disable third"}},
        EndCase{.name = "makes_a_root",
                .act =
                    [](World& w, EndingTree&, Timeline& timeline) {
                      // The new root comes to life at once, like the child above, and is gone with
                      // the others when the scene has ended.
                      w.createObject("late").add<Recorder>(timeline, "late");
                    },
                .notices = {"create late", "enable late", "disable first", "disable s1", "disable s2",
                            "disable third"}},
        EndCase{.name = "moves_a_later_object_to_the_root",
                .act = [](World&, EndingTree& tree, Timeline&) { tree.s2->setParent(nullptr); },
                .notices = {"disable s2", "disable first", "disable s1", "disable third"}},
        EndCase{.name = "moves_a_later_object_under_the_last_root",
                .act = [](World&, EndingTree& tree, Timeline&) { tree.s1->setParent(tree.third.get()); },
                .notices = {"disable s1", "disable first", "disable s2", "disable third"}},
        EndCase{.name = "hides_the_last_root",
                .act = [](World&, EndingTree& tree, Timeline&) { tree.third->setActive(false); },
                .notices = {"disable third", "disable first", "disable s1", "disable s2"}},
        EndCase{.name = "destroys_a_later_object",
                .act = [](World& w, EndingTree& tree, Timeline&) { w.destroy(*tree.s1); },
                .notices = {"disable first", "disable s1", "disable s2", "disable third"}}),
    [](const auto& end) { return std::string(end.param.name); });

class LiveStateTest : public WorldFixture {};

TEST_F(LiveStateTest, ComponentsAddedUnderAHiddenObjectComeToLifeInSceneOrderWhenItIsShown) {
  startScene("s", [](World& w) { w.createObject("panel").setActive(false); });
  SceneObject& panel = *world.findByName("panel");
  SceneObject& row = panel.createChild("row");
  row.add<Recorder>(timeline, "r1");
  row.add<Recorder>(timeline, "r2");
  row.createChild("cell").add<Recorder>(timeline, "cell");
  panel.createChild("footer").add<Recorder>(timeline, "footer");
  // Under a hidden parent the row is not live either way, so its own switch gives no calls and
  // creates nothing.
  row.setActive(false);
  row.setActive(true);
  EXPECT_THAT(timeline.entries, IsEmpty());

  // Depth first: the row's components in the order they were added, then its child, and only then
  // the row's sibling.
  panel.setActive(true);
  EXPECT_THAT(timeline.entries, ElementsAre("create r1", "enable r1", "create r2", "enable r2", "create cell",
                                            "enable cell", "create footer", "enable footer"));
  timeline.clear();
  // Creation happens once per component, so this round has just disable and enable, both in scene
  // order; the disable pass is not reversed.
  panel.setActive(false);
  panel.setActive(true);
  EXPECT_THAT(timeline.entries, ElementsAre("disable r1", "disable r2", "disable cell", "disable footer",
                                            "enable r1", "enable r2", "enable cell", "enable footer"));
}

TEST_F(LiveStateTest, AnEndingSceneDisablesWhatWasEnabledAndTheNextIsBuiltAfresh) {
  int builds = 0;
  startScene("again", [this, &builds](World& w) {
    SceneObject& shown = w.createObject("shown");
    shown.add<Recorder>(timeline, "shown" + std::to_string(++builds));
    SceneObject& hidden = w.createObject("hidden");
    hidden.setActive(false);
    // Never created, since its object is hidden in both builds, and so it has no disable notice to
    // send when the scene ends.
    hidden.add<Recorder>(timeline, "hidden");
    // Joined at run time, so the tag's text is not the literal it is compared with below and the
    // match must come from the characters.
    hidden.setTag(std::string("Hid") + "den");
  });
  // Restarts the running scene by name. The old objects are disabled before the new ones are
  // created.
  ASSERT_TRUE(world.startScene("again"));
  EXPECT_THAT(timeline.entries, ElementsAre("create shown1", "enable shown1", "disable shown1", "create shown2",
                                            "enable shown2"));
  EXPECT_EQ(world.findByName("hidden")->tag(), "Hidden");
  EXPECT_TRUE(world.findByName("hidden")->compareTag("Hidden"));
}

}  // namespace
}  // namespace engine::testing
