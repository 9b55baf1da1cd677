#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/world_fixture.h"

namespace engine::testing {
namespace {

void expectNear(Vec3 actual, Vec3 expected, const std::string& what) {
  EXPECT_NEAR(glm::distance(actual, expected), 0.0f, 1e-5f)
      << what << ": got (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

struct EulerCase {
  const char* name;
  Vec3 degrees;
  Vec3 input;
  Vec3 expected;
};

class EulerTest : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerTest, AppliesAboutZThenXThenY) {
  const EulerCase& c = GetParam();
  expectNear(eulerDegrees(c.degrees) * c.input, c.expected, c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Conventions, EulerTest,
    ::testing::Values(
        // A positive turn about y carries +z towards +x (clockwise seen from above).
        EulerCase{"yaw_forward", {0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
        EulerCase{"yaw_left_side", {0, 90, 0}, {-1, 0, 0}, {0, 0, 1}},
        EulerCase{"pitch_down", {90, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        EulerCase{"roll", {0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
        // z first: +x rolls up to +y, and the yaw leaves +y alone. Applied y first it would be -z.
        EulerCase{"order_z_before_y", {0, 90, 90}, {1, 0, 0}, {0, 1, 0}},
        // x before y: +z pitches down to -y, then the yaw leaves it.
        EulerCase{"order_x_before_y", {90, 90, 0}, {0, 0, 1}, {0, -1, 0}},
        EulerCase{"roll_then_pitch", {-90, 0, 180}, {0, 1, 0}, {0, 0, 1}}),
    [](const auto& c) { return std::string(c.param.name); });

class TransformTest : public WorldFixture {
 protected:
  void SetUp() override {
    startScene("s", [](World&) {});
  }
};

TEST_F(TransformTest, WorldPlacementFollowsRotatedAndScaledParents) {
  SceneObject& parent = world.createObject("parent");
  parent.transform().setPosition({10, 0, 0});
  parent.transform().setRotation(eulerDegrees(0, 90, 0));
  parent.transform().setLocalScale({2, 2, 2});
  SceneObject& child = parent.createChild("child");
  child.transform().setLocalPosition({0, 0, 1});
  expectNear(child.transform().position(), {12, 0, 0}, "child position");
  expectNear(child.transform().forward(), {1, 0, 0}, "child forward");

  child.transform().setPosition({10, 4, 0});
  expectNear(child.transform().localPosition(), {0, 2, 0}, "local from world");
  parent.transform().setPosition({0, 0, 0});
  expectNear(child.transform().position(), {0, 4, 0}, "child follows its parent");
}

TEST_F(TransformTest, TranslateInSelfSpaceFollowsTheRotationNotTheScale) {
  SceneObject& rig = world.createObject("rig");
  rig.transform().setRotation(eulerDegrees(0, 90, 0));
  rig.transform().setLocalScale({5, 5, 5});
  rig.transform().translate({1, 2, 3});
  // Own +x is world -z, own +z (the rig's left) is world +x.
  expectNear(rig.transform().position(), {3, 2, -1}, "translate self");
  rig.transform().translate({1, 0, 0}, Space::World);
  expectNear(rig.transform().position(), {4, 2, -1}, "translate world");
}

TEST_F(TransformTest, RotateAroundMovesThePositionAndTurnsTheOrientation) {
  SceneObject& virus = world.createObject("virus");
  virus.transform().setPosition({4, 1, 0});
  virus.transform().rotateAround({0, 1, 0}, {0, 1, 0}, 90);
  expectNear(virus.transform().position(), {0, 1, -4}, "orbit position");
  expectNear(virus.transform().forward(), {1, 0, 0}, "orientation turned with it");

  SceneObject& spinner = world.createObject("spinner");
  spinner.transform().setPosition({2, 0, 0});
  spinner.transform().rotateAround(spinner.transform().position(), {0, 0, -1}, 90);
  expectNear(spinner.transform().position(), {2, 0, 0}, "spin in place keeps the position");
  expectNear(spinner.transform().up(), {1, 0, 0}, "spin about -z");
}

TEST_F(TransformTest, TransformPointRoundTrips) {
  SceneObject& o = world.createObject("o");
  o.transform().setPosition({1, 2, 3});
  o.transform().setRotation(eulerDegrees(10, 20, 30));
  o.transform().setLocalScale({2, 3, 4});
  const Vec3 local{0.5f, -1, 2};
  expectNear(o.transform().inverseTransformPoint(o.transform().transformPoint(local)), local, "round trip");
}

// --- what is read and unread: versions, watchers, and placements after unread changes ---------

/// Counts the notices a watched transform sends.
struct CountingWatcher final : TransformWatcher {
  std::vector<std::uint32_t> notices;
  void placementMayHaveChanged(std::uint32_t token) override { notices.push_back(token); }
};

/// grand > parent > child > leaf, the leaf a little off each.
struct Chain {
  SceneObject* grand;
  SceneObject* parent;
  SceneObject* child;
  SceneObject* leaf;
};

Chain makeChain(World& w, const std::string& name) {
  Chain c{};
  c.grand = &w.createObject(name);
  c.parent = &c.grand->createChild("parent");
  c.child = &c.parent->createChild("child");
  c.leaf = &c.child->createChild("leaf");
  c.parent->transform().setLocalPosition({1, 0, 0});
  c.child->transform().setLocalPosition({0, 2, 0});
  c.leaf->transform().setLocalPosition({0, 0, 3});
  return c;
}

/// The same changes to two chains: the first is read after every one, the second never.
void changeChain(Chain& c, int step, bool readEach) {
  const auto which = static_cast<float>(step);
  switch (step % 6) {
    case 0: c.grand->transform().setLocalPosition({which * 0.7f, -1.5f, 2}); break;
    case 1: c.parent->transform().setLocalRotation(eulerDegrees(which * 11.0f, 30, which * 3.0f)); break;
    case 2: c.child->transform().setLocalScale({1.5f, 0.5f + which * 0.1f, 2}); break;
    case 3: c.grand->transform().rotate({0, 1, 0}, 17); break;
    case 4: c.leaf->transform().setLocalPosition({which * 0.3f, 1, -2}); break;
    default: c.parent->transform().translate({0.25f, 0, -0.5f}, Space::World); break;
  }
  if (readEach) (void)c.leaf->transform().position();
}

TEST_F(TransformTest, APlacementReadAfterManyUnreadChangesIsTheOneReadingEachWouldGive) {
  Chain read = makeChain(world, "read");
  Chain unread = makeChain(world, "unread");
  for (int i = 0; i < 40; ++i) {
    changeChain(read, i, true);
    changeChain(unread, i, false);
    if (i % 7 == 6) (void)unread.parent->transform().position();  // now and then, half the chain
  }
  for (auto [a, b] : {std::pair{read.leaf, unread.leaf}, std::pair{read.child, unread.child}}) {
    const Vec3 p = a->transform().position();
    const Vec3 q = b->transform().position();
    EXPECT_EQ(p.x, q.x);
    EXPECT_EQ(p.y, q.y);
    EXPECT_EQ(p.z, q.z);
    EXPECT_EQ(a->transform().rotation(), b->transform().rotation());
    EXPECT_EQ(a->transform().lossyScale(), b->transform().lossyScale());
  }
}

TEST_F(TransformTest, TheVersionChangesWhenAnAncestorMovesAfterThePlacementWasRead) {
  Chain c = makeChain(world, "c");
  (void)c.leaf->transform().position();
  const std::uint64_t read = c.leaf->transform().version();
  c.grand->transform().setLocalPosition({5, 0, 0});
  const std::uint64_t moved = c.leaf->transform().version();
  EXPECT_NE(moved, read);
  EXPECT_NEAR(c.leaf->transform().position().x, 6.0f, 1e-5f);
  c.grand->transform().setLocalPosition({7, 0, 0});
  EXPECT_NE(c.leaf->transform().version(), moved);
  EXPECT_NEAR(c.leaf->transform().position().x, 8.0f, 1e-5f);
}

TEST_F(TransformTest, SettingTheSameValuesAgainChangesNothing) {
  Chain c = makeChain(world, "c");
  (void)c.leaf->transform().position();
  const std::uint64_t before = c.leaf->transform().version();
  c.parent->transform().setLocalPosition({1, 0, 0});
  c.parent->transform().setLocalRotation(Quat{1, 0, 0, 0});
  c.parent->transform().setLocalScale({1, 1, 1});
  EXPECT_EQ(c.leaf->transform().version(), before);
  c.parent->transform().setLocalScale({1, 1, -1});
  EXPECT_NE(c.leaf->transform().version(), before);
}

TEST_F(TransformTest, AWatcherHearsOnceUntilThePlacementIsReadAgain) {
  Chain c = makeChain(world, "c");
  CountingWatcher watcher;
  c.leaf->transform().watch(&watcher, 7);
  (void)c.leaf->transform().position();
  c.grand->transform().setLocalPosition({1, 1, 1});
  c.child->transform().setLocalRotation(eulerDegrees(0, 45, 0));
  c.leaf->transform().setLocalPosition({0, 0, 1});
  EXPECT_EQ(watcher.notices, std::vector<std::uint32_t>{7});  // one notice for three changes
  (void)c.parent->transform().position();  // a read above it does not count
  c.grand->transform().setLocalPosition({2, 1, 1});
  EXPECT_EQ(watcher.notices.size(), 1u);
  (void)c.leaf->transform().rotation();
  c.grand->transform().setLocalPosition({3, 1, 1});
  EXPECT_EQ(watcher.notices.size(), 2u);
  (void)c.leaf->transform().lossyScale();
  c.child->setParent(nullptr, true);  // a new parent is a change too
  EXPECT_EQ(watcher.notices.size(), 3u);
  c.leaf->transform().watch(nullptr, 0);
  (void)c.leaf->transform().position();
  c.child->transform().setLocalPosition({9, 9, 9});
  EXPECT_EQ(watcher.notices.size(), 3u);
}

/// Bit for bit, as the event streams compare placements.
template <class V>
bool sameBits(const V& a, const V& b) {
  return std::memcmp(&a, &b, sizeof(V)) == 0;
}

/// What a hierarchy is made of: each part's parent (-1 for a root) and the values last given to
/// its local setters.
struct Layout {
  struct Part {
    int parent;
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1, 1, 1};
  };
  // grand > parent > child > leaf, and a root beside them turned like grand, placed and scaled
  // otherwise.
  std::vector<Part> parts{
      {.parent = -1, .rotation = eulerDegrees(0, 30, 0)},
      {.parent = 0, .position = {1, 0, 0}},
      {.parent = 1, .position = {0, 2, 0}},
      {.parent = 2, .position = {0, 0, 3}},
      {.parent = -1, .position = {-4, 1, 0}, .rotation = eulerDegrees(0, 30, 0), .scale = {3, 3, 3}}};
  enum { kGrand, kParent, kChild, kLeaf, kTwin };
};

/// Changes that keep most of what a recompute found before (a move of the top only, a move of
/// the leaf, a scale, a value set again, a new parent turned the same way, a way back to the
/// old parent) and some that keep nothing (turns).
void change(Layout& layout, int step) {
  const auto which = static_cast<float>(step);
  auto& parts = layout.parts;
  switch (step % 12) {
    case 0: parts[Layout::kGrand].position = {which * 0.37f, -1.25f, which}; break;
    case 1: parts[Layout::kLeaf].position = {0.1f * which, 1, -2}; break;
    case 2: parts[Layout::kChild].scale = {1.5f, 0.5f + which * 0.1f, 2}; break;
    case 3: parts[Layout::kParent].rotation = eulerDegrees(which * 7.0f, 0, 0); break;
    case 4: parts[Layout::kParent].rotation = eulerDegrees((which - 1) * 7.0f, 0, 0); break;
    case 5: parts[Layout::kGrand].scale = {1, 1 + which * 0.05f, 1}; break;
    case 6: parts[Layout::kLeaf].parent = Layout::kTwin; break;
    case 7: parts[Layout::kTwin].position = {which, 0, -which}; break;
    case 8: parts[Layout::kLeaf].parent = Layout::kChild; break;
    case 9: parts[Layout::kChild].parent = -1; break;
    case 10: parts[Layout::kChild].parent = Layout::kParent; break;
    default: parts[Layout::kGrand].rotation = eulerDegrees(0, 30 + which, 0); break;
  }
}

/// Gives the layout's values and parents to `objects`, which hold them from an earlier layout.
void rearrange(const Layout& layout, const std::vector<SceneObject*>& objects) {
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const Layout::Part& part = layout.parts[i];
    SceneObject* parent = part.parent < 0 ? nullptr : objects[static_cast<std::size_t>(part.parent)];
    objects[i]->setParent(parent, false);
    objects[i]->transform().setLocalPosition(part.position);
    objects[i]->transform().setLocalRotation(part.rotation);
    objects[i]->transform().setLocalScale(part.scale);
  }
}

/// New objects built as the layout says: none has been placed before.
std::vector<SceneObject*> buildAnew(World& world, const Layout& layout, const std::string& name) {
  std::vector<SceneObject*> objects(layout.parts.size(), nullptr);
  // Parents first: every part's parent has a lower index or is a root.
  for (std::size_t pass = 0; pass < layout.parts.size(); ++pass) {
    for (std::size_t i = 0; i < layout.parts.size(); ++i) {
      const int parent = layout.parts[i].parent;
      if (objects[i] || (parent >= 0 && !objects[static_cast<std::size_t>(parent)])) continue;
      const std::string partName = name + std::to_string(i);
      objects[i] = parent < 0 ? &world.createObject(partName)
                              : &objects[static_cast<std::size_t>(parent)]->createChild(partName);
      objects[i]->transform().setLocalPosition(layout.parts[i].position);
      objects[i]->transform().setLocalRotation(layout.parts[i].rotation);
      objects[i]->transform().setLocalScale(layout.parts[i].scale);
    }
  }
  return objects;
}

TEST_F(TransformTest, APlacementKeptFromTheLastReadIsTheOneWorkedOutAfresh) {
  // One hierarchy changed step by step and read after every change, against one built anew at
  // each step as the layout then stands, where nothing of an earlier recompute can be kept.
  Layout layout;
  const std::vector<SceneObject*> kept = buildAnew(world, layout, "kept");
  constexpr int kSteps = 36;
  for (int step = 0; step < kSteps; ++step) {
    change(layout, step);
    rearrange(layout, kept);
    const std::vector<SceneObject*> fresh = buildAnew(world, layout, "fresh" + std::to_string(step));
    for (std::size_t i = 0; i < kept.size(); ++i) {
      SCOPED_TRACE("step " + std::to_string(step) + ", part " + std::to_string(i));
      EXPECT_TRUE(sameBits(kept[i]->transform().position(), fresh[i]->transform().position()));
      EXPECT_TRUE(sameBits(kept[i]->transform().rotation(), fresh[i]->transform().rotation()));
      EXPECT_TRUE(sameBits(kept[i]->transform().lossyScale(), fresh[i]->transform().lossyScale()));
    }
    for (std::size_t i = 0; i < fresh.size(); ++i) {
      if (layout.parts[i].parent < 0) world.destroy(*fresh[i]);
    }
  }
}

struct MoveCase {
  Vec3 from;
  Vec3 to;
  float step;
  Vec3 expected;
};

class MoveTowardsTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveTowardsTest, NeverPassesTheTarget) {
  const MoveCase& c = GetParam();
  expectNear(moveTowards(c.from, c.to, c.step), c.expected, "moveTowards");
}

INSTANTIATE_TEST_SUITE_P(Steps, MoveTowardsTest,
                         ::testing::Values(MoveCase{{0, 0, 0}, {10, 0, 0}, 3, {3, 0, 0}},
                                           MoveCase{{0, 0, 0}, {10, 0, 0}, 30, {10, 0, 0}},
                                           MoveCase{{5, 0, 0}, {5, 0, 0}, 1, {5, 0, 0}},
                                           MoveCase{{0, 0, 0}, {-3, 4, 0}, 2.5f, {-1.5f, 2, 0}},
                                           MoveCase{{0, 0, 0}, {10, 0, 0}, 0, {0, 0, 0}}));

TEST(PositionEquality, UsesASquaredDistanceBelowOneTenBillionth) {
  EXPECT_TRUE(nearlyEqual({1, 2, 3}, {1, 2, 3}));
  EXPECT_TRUE(nearlyEqual({0, 0, 0}, {5e-6f, 0, 0}));
  EXPECT_FALSE(nearlyEqual({0, 0, 0}, {2e-5f, 0, 0}));
}

}  // namespace
}  // namespace engine::testing
