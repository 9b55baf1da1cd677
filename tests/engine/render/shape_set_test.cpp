// A ShapeSet's pieces stand for child objects carrying a ShapeMesh: placed, gathered and ordered
// exactly as those children would be, under any placement of their object, and kept up to date
// by a gatherer that keeps what it found.

#include "engine/render/shape_set.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/same_bits.h"
#include "engine/core/world.h"
#include "engine/prefs/memory_pref_store.h"
#include "engine/render/camera.h"
#include "engine/render/scene_gatherer.h"

namespace engine {
namespace {

using Bits3 = std::array<std::uint32_t, 3>;
using Bits4 = std::array<std::uint32_t, 4>;

/// A piece of a model, or (`group`) a child object made at that point, holding kGroupPieces.
struct Piece {
  // The name serves as a key too: tests find the child object and the set's piece by it, so it
  // must be unique within kModel.
  const char* name;
  ShapeMeshDef look{};
  Vec3 position{0, 0, 0};
  // Written w first, so {1, 0, 0, 0} is no turn at all.
  Quat rotation{1, 0, 0, 0};
  bool object = false;  ///< an object of its own in both builds (a solid, say)
  bool group = false;
};

// All three angles are non-zero, so a slip in how turns are combined would show in the piece that
// uses it.
const Quat kTilted = eulerDegrees(30, -45, 12);

// Both boxes are opaque, so a group adds two to the opaque shapes of a scene. In the set build
// they become pieces of a second set, owned by the group's own object, one level deeper than the
// model's set.
const Piece kGroupPieces[] = {
    {.name = "rimTop",
     .look = {.kind = ShapeKind::Box, .size = {2, 0.2f, 0.2f}, .colour = {0.1f, 0.1f, 0.1f, 1}},
     .position = {0, 0.7f, 0}},
    {.name = "rimSide",
     .look = {.kind = ShapeKind::Box, .size = {0.2f, 1.4f, 0.2f}, .colour = {0.1f, 0.1f, 0.1f, 1}},
     .position = {1, 0, -0.1f},
     .rotation = eulerDegrees(0, 0, 90)},
};

// Every kind, turned and not, see-through, hidden and a blob, with objects and a group among the
// pieces so that their places in the scene's order matter.
const Piece kModel[] = {
    {.name = "body",
     .look = {.kind = ShapeKind::Sphere, .size = {6, 7, 6}, .colour = {0.9f, 0.7f, 0.6f, 1}},
     .position = {0, 1, 0}},
    {.name = "eye",
     .look = {.kind = ShapeKind::Sphere, .size = {0.8f, 0.9f, 0.5f}, .colour = {0, 0, 0, 1}},
     .position = {-1.2f, 0.6f, 2.95f}},
    {.name = "solid",
     .look = {.kind = ShapeKind::Box, .size = {3, 1, 2}, .colour = {0.3f, 0.3f, 0.8f, 1}},
     .position = {0, -3, 0},
     .object = true},
    {.name = "earphone",
     .look = {.kind = ShapeKind::Cylinder, .size = {1, 2.2f, 2.2f}, .colour = {0.8f, 0.2f, 0.2f, 1}},
     .position = {-3.3f, 0, 0},
     .rotation = eulerDegrees(0, 0, 90)},
    {.name = "lens", .position = {1.3f, 0.6f, 3.2f}, .group = true},
    {.name = "horn",
     .look = {.kind = ShapeKind::Capsule, .size = {0.36f, 0.8f, 0.36f}, .colour = {1, 0.5f, 0.1f, 1}},
     .position = {0.2f, 3.1f, -0.4f},
     .rotation = kTilted},
    {.name = "haze",
     .look = {.kind = ShapeKind::Sphere, .size = {6, 6, 6}, .colour = {0.4f, 1, 0.35f, 0.22f}},
     .position = {0, 1, 0}},
    {.name = "mist",
     .look = {.kind = ShapeKind::Box, .size = {1, 1, 4}, .colour = {1, 1, 1, 0.35f}},
     .position = {3.5f, 0, 2},
     .rotation = eulerDegrees(0, 15, 0)},
    {.name = "gone",
     .look = {.kind = ShapeKind::Box, .size = {1, 1, 1}, .colour = {1, 1, 1, 0}},
     .position = {0, 5, 0}},
    {.name = "shadow",
     .look = {.kind = ShapeKind::Blob, .size = {12, 0, 13}, .colour = {0, 0, 0, 0.5f}},
     .position = {0, -9.9f, 0.5f}},
    {.name = "tail",
     .look = {.kind = ShapeKind::Box, .size = {0.5f, 0.5f, 3}, .colour = {0.2f, 0.6f, 0.2f, 1}},
     .position = {0, 0, -4},
     .rotation = eulerDegrees(-20, 0, 0)},
};

// Sets position and rotation relative to the parent, the same two values a set's piece is given,
// and leaves the scale at its default. The caller decides what the child carries.
SceneObject& childObject(SceneObject& parent, const Piece& piece) {
  SceneObject& child = parent.createChild(piece.name);
  child.transform().setLocalPosition(piece.position);
  child.transform().setLocalRotation(piece.rotation);
  return child;
}

/// Builds `pieces` under `parent`: each as a child object with a ShapeMesh, or (`asSet`) each but
/// the objects and groups as a piece of `parent`'s set.
void build(SceneObject& parent, std::span<const Piece> pieces, bool asSet) {
  // The set goes on the parent itself, before any child is made, so each piece can be placed by
  // the number of children existing when it is added. It stays null in the object build, which
  // sends all but the groups to the last branch.
  ShapeSet* set = asSet ? &parent.add<ShapeSet>() : nullptr;
  for (const Piece& piece : pieces) {
    // A group is a real child object in both builds; only what it holds differs. kGroupPieces
    // contains no group, so the recursion ends after one level.
    if (piece.group) {
      build(childObject(parent, piece), kGroupPieces, asSet);
    } else if (set && !piece.object) {
      // Adding in table order, between the createChild calls, is what gives the piece its place.
      // "horn" comes after "solid" and "lens", so two children stand before it. Adding all the
      // pieces first would draw them ahead of both.
      set->add(piece.name, piece.look, piece.position, piece.rotation);
    } else {
      // Reached by every ungrouped entry of the object build, and in the set build by entries
      // marked `object`, which keep a ShapeMesh of their own.
      childObject(parent, piece).add<ShapeMesh>(piece.look);
    }
  }
}

// The defaults amount to no placement, so a case states only what it changes. The model's parent
// has a placement of its own because a piece must follow the whole chain above it, not just the
// object that carries the set.
struct ParentPlacement {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  Vec3 position{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
  Vec3 scale{1, 1, 1};
  Vec3 grandparentPosition{0, 0, 0};
  Quat grandparentRotation{1, 0, 0, 0};
  Vec3 grandparentScale{1, 1, 1};
};

// The look tests take entry 1 by its index, so a new placement belongs at the end. That entry
// scales each axis differently, which makes a turned piece depend on the order in which turn and
// scale are applied.
const ParentPlacement kPlacements[] = {
    {.name = "AtTheOrigin"},
    {.name = "MovedTurnedAndScaled",
     .position = {3, -2, 7},
     .rotation = eulerDegrees(20, 35, -10),
     .scale = {2, 0.5f, 1.5f}},
    {.name = "UnderATurnedScaledGrandparent",
     .position = {-4, 1.5f, 0.25f},
     .rotation = eulerDegrees(0, 90, 0),
     .grandparentPosition = {100, -17, 33},
     .grandparentRotation = eulerDegrees(-5, 181.3f, 2),
     .grandparentScale = {0.3f, 0.3f, 0.3f}},
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages
// instead of the struct's raw bytes.
void PrintTo(const ParentPlacement& placement, std::ostream* os) {
  *os << placement.name;
}

/// One world holding the model under a placed parent, built either way.
struct ModelScene {
  // Declared before the world, which is given a pointer to it: members are built in this order and
  // destroyed in reverse, so the store is there for the world's whole life.
  MemoryPrefStore prefs;
  World world{WorldConfig{.prefs = &prefs}};
  // Points at an object the world made, so it is good only as long as that object is.
  SceneObject* model = nullptr;
  // The same gatherer serves every gather of this scene, so a second gather tests what it kept
  // from the first.
  SceneGatherer gatherer;
  // Filled again by each gather. Anything needed from an earlier one must be copied out first.
  GatheredScene scene;

  // Both builds run the same steps in the same order but for the flag passed to build, so a
  // difference between two gathers can only come from pieces standing in for objects.
  ModelScene(const ParentPlacement& at, bool asSet) {
    SceneObject& camera = world.createObject("camera");
    // The camera's place enters the distances of the see-through shapes and so their order. It is
    // the same in both builds.
    camera.transform().setPosition({5, 20, -40});
    camera.add<Camera>();
    SceneObject& grandparent = world.createObject("grandparent");
    grandparent.transform().setLocalPosition(at.grandparentPosition);
    grandparent.transform().setLocalRotation(at.grandparentRotation);
    grandparent.transform().setLocalScale(at.grandparentScale);
    model = &grandparent.createChild("model");
    model->transform().setLocalPosition(at.position);
    model->transform().setLocalRotation(at.rotation);
    model->transform().setLocalScale(at.scale);
    build(*model, kModel, asSet);
    // A sphere that follows the model in the scene. It shares its list with "body" and "eye", so a
    // piece lost, doubled or put too late shifts or changes its slot.
    world.createObject("after").add<ShapeMesh>(ShapeMeshDef{.kind = ShapeKind::Sphere});
  }
  void gather() { gatherer.gather(world, scene); }
  // Tells whether the last gather flagged any opaque list as changed. See-through shapes and
  // shadows have no say in it.
  bool anyOpaqueChanged() const {
    for (bool changed : scene.opaqueChanged) {
      if (changed) return true;
    }
    return false;
  }
};

// Stricter than comparing floats: 0 and -0 count as different, while two NaNs with the same bits
// count as equal. Any padding in the type would be compared as well.
bool sameBytes(const ShapeInstance& a, const ShapeInstance& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

/// Every instance of a gather, list after list, as bytes.
std::vector<std::byte> drawingBytes(const GatheredScene& scene) {
  std::vector<std::byte> out;
  // Takes a reference and reads the instance's own storage, which C++ allows through std::byte.
  auto append = [&out](const ShapeInstance& instance) {
    const auto* bytes = reinterpret_cast<const std::byte*>(&instance);
    out.insert(out.end(), bytes, bytes + sizeof instance);
  };
  for (const auto& instances : scene.opaque) {
    for (const ShapeInstance& instance : instances) append(instance);
    // Marks the end of each kind's list. Without it an instance moving from the end of one list to
    // the start of the next would leave the bytes as they were.
    out.push_back(std::byte{0xff});
  }
  // Only the instance is copied; the kind and the distance of a see-through shape are left out.
  for (const SeeThroughShape& shape : scene.seeThrough) append(shape.instance);
  for (const ShapeInstance& instance : scene.shadows) append(instance);
  return out;
}

/// The two gathers hold the same instances, byte for byte, in the same order in every list.
void expectSameDrawing(const GatheredScene& objects, const GatheredScene& set) {
  // The first gather is the expected one: the object build, or a fresh walk of the same world.
  // Lists are compared slot by slot, so the same shapes in another order fail.
  for (std::size_t kind = 0; kind < kShapeKindCount; ++kind) {
    // The sizes must be asserted, not just expected, since the loop indexes both lists by the
    // first one's length. A failed assert leaves this function only; the calling test goes on.
    ASSERT_EQ(objects.opaque[kind].size(), set.opaque[kind].size()) << "kind " << kind;
    for (std::size_t i = 0; i < objects.opaque[kind].size(); ++i) {
      EXPECT_TRUE(sameBytes(objects.opaque[kind][i], set.opaque[kind][i])) << "kind " << kind << " slot " << i;
    }
  }
  ASSERT_EQ(objects.seeThrough.size(), set.seeThrough.size());
  for (std::size_t i = 0; i < objects.seeThrough.size(); ++i) {
    EXPECT_EQ(objects.seeThrough[i].kind, set.seeThrough[i].kind) << i;
    EXPECT_TRUE(sameBytes(objects.seeThrough[i].instance, set.seeThrough[i].instance)) << "see-through " << i;
    // Compared as bits because the distance decides the drawing order: two nearly equal distances
    // could swap places after a rounding difference.
    EXPECT_EQ(sameBits<std::uint32_t>(objects.seeThrough[i].distance),
              sameBits<std::uint32_t>(set.seeThrough[i].distance));
  }
  ASSERT_EQ(objects.shadows.size(), set.shadows.size());
  for (std::size_t i = 0; i < objects.shadows.size(); ++i) {
    EXPECT_TRUE(sameBytes(objects.shadows[i], set.shadows[i])) << "shadow " << i;
  }
}

class ShapeSetPlacementTest : public ::testing::TestWithParam<ParentPlacement> {};

// Asks the set for each piece's world placement without any gather, and compares it with the
// transform of the child that the object build made from the same table entry. Bits are compared,
// so the set must reach the same rounding and not merely a close result.
TEST_P(ShapeSetPlacementTest, APieceLiesBitForBitWhereAChildObjectWould) {
  ModelScene objects(GetParam(), false);
  ModelScene set(GetParam(), true);
  const ShapeSet& pieces = set.model->require<ShapeSet>();
  // kModel has eleven entries; "solid" is an object and "lens" a group, which leaves nine. The
  // hidden "gone" still counts as a piece.
  ASSERT_EQ(pieces.size(), 9u);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const SceneObject* child = objects.model->findChild(pieces.name(i));
    ASSERT_NE(child, nullptr) << pieces.name(i);
    const WorldPlacement at = pieces.worldPlacement(i);
    const Transform& t = child->transform();
    EXPECT_EQ(sameBits<Bits3>(at.position), sameBits<Bits3>(t.position())) << pieces.name(i);
    EXPECT_EQ(sameBits<Bits4>(at.rotation), sameBits<Bits4>(t.rotation())) << pieces.name(i);
    // The child's own scale is left at its default, so what is compared here is the scale handed
    // down by the model and its parent.
    EXPECT_EQ(sameBits<Bits3>(at.scale), sameBits<Bits3>(t.lossyScale())) << pieces.name(i);
  }
}

TEST_P(ShapeSetPlacementTest, ASetIsGatheredExactlyAsTheChildObjectsItStandsFor) {
  ModelScene objects(GetParam(), false);
  ModelScene set(GetParam(), true);
  objects.gather();
  set.gather();
  // Nine opaque shapes (two of them the group's, one the object after the model), two
  // see-through, one shadow; one hidden.
  std::size_t opaque = 0;
  // Body, eye, earphone, horn, tail and solid make six, the group's two rims eight, and the sphere
  // after the model nine.
  for (const auto& instances : set.scene.opaque) opaque += instances.size();
  EXPECT_EQ(opaque, 9u);
  EXPECT_EQ(set.scene.seeThrough.size(), 2u);
  EXPECT_EQ(set.scene.shadows.size(), 1u);
  expectSameDrawing(objects.scene, set.scene);
}

TEST_P(ShapeSetPlacementTest, MovingTheObjectMovesItsPiecesAsItWouldMoveItsChildren) {
  ModelScene objects(GetParam(), false);
  ModelScene set(GetParam(), true);
  // The first gathers matter: they give both gatherers something to keep, so the second ones must
  // notice the move instead of finding everything new.
  objects.gather();
  set.gather();
  // Both scenes get the same calls in the same order, so the parent's transform carries the same
  // rounding in each and the bits can still be compared.
  for (ModelScene* scene : {&objects, &set}) {
    scene->model->transform().setPosition({-12, 4, 9});
    scene->model->transform().rotate({0, 1, 0}, 70);
  }
  objects.gather();
  set.gather();
  // Guards against a gather that keeps the old instances and says so.
  EXPECT_TRUE(set.anyOpaqueChanged());
  expectSameDrawing(objects.scene, set.scene);
  // Still again: nothing to upload.
  set.gather();
  // The flags speak of the latest gather alone. With no change since the one before, each must be
  // false again.
  EXPECT_FALSE(set.anyOpaqueChanged());
}

// The lambda turns each case's name into the test's suffix, where GoogleTest would otherwise use a
// bare index.
INSTANTIATE_TEST_SUITE_P(Placements, ShapeSetPlacementTest, ::testing::ValuesIn(kPlacements),
                         [](const ::testing::TestParamInfo<ParentPlacement>& param) { return param.param.name; });

/// A change made to the model, once to its pieces and once to the objects they stand for.
struct LookChange {
  const char* name;
  // Must name an entry of kModel that is neither an object nor a group, or the set has no piece to
  // change.
  const char* piece;
  // Run twice, once on the set's piece and once on a copy of the object's look, so it may depend
  // on nothing but its argument.
  std::function<void(ShapeMeshDef&)> apply;
};

// Between them the cases change a shape within its list and move it across lists: "tail" goes from
// opaque to see-through, "haze" the other way, "body" leaves the drawing or changes kind, and
// "gone" enters it as its alpha goes from 0 to 1.
const LookChange kLookChanges[] = {
    {"Recoloured", "eye",
     [](ShapeMeshDef& look) {
       look.colour = {0.2f, 0.9f, 0.2f, 1};
     }},
    {"TurnedSeeThrough", "tail", [](ShapeMeshDef& look) { look.colour.a = 0.4f; }},
    {"TurnedOpaque", "haze", [](ShapeMeshDef& look) { look.colour.a = 1; }},
    {"FadedOut", "body", [](ShapeMeshDef& look) { look.colour.a = 0; }},
    {"ShownAgain", "gone", [](ShapeMeshDef& look) { look.colour.a = 1; }},
    {"RimLit", "horn", [](ShapeMeshDef& look) { look.rim = 0.6f; }},
    {"Resized", "earphone",
     [](ShapeMeshDef& look) {
       look.size = {2, 3, 2};
     }},
    {"KindChanged", "body", [](ShapeMeshDef& look) { look.kind = ShapeKind::Box; }},
};

void PrintTo(const LookChange& change, std::ostream* os) {
  *os << change.name;
}

class ShapeSetLookTest : public ::testing::TestWithParam<LookChange> {};

// Gathers both builds, changes the same shape in each, gathers again and compares. The set is
// edited in place while the object goes through its setters, yet the two drawings must match byte
// for byte.
TEST_P(ShapeSetLookTest, AChangeOfAPiecesLookIsDrawnAsTheObjectsWouldBe) {
  // The placement with a different scale on each axis, so a changed size or kind is drawn under a
  // turn and an uneven scale.
  const ParentPlacement& at = kPlacements[1];
  ModelScene objects(at, false);
  ModelScene set(at, true);
  objects.gather();
  set.gather();
  const LookChange& change = GetParam();
  ShapeSet& pieces = set.model->require<ShapeSet>();
  const std::size_t index = pieces.indexOf(change.piece);
  // indexOf answers size() for an unknown name, so a misspelt piece stops here and not at an
  // out-of-range index.
  ASSERT_LT(index, pieces.size());
  // Writes straight into the piece through a reference. No setter is called, so the next gather
  // has to find the change by itself.
  change.apply(pieces.shape(index));
  ShapeMesh& mesh = objects.model->findChild(change.piece)->require<ShapeMesh>();
  // A copy: changing it leaves the mesh alone until the setters or the replacement below carry it
  // over.
  ShapeMeshDef look = mesh.def();
  change.apply(look);
  // A ShapeMesh's look changes one field at a time.
  mesh.setColour(look.colour);
  // Colour and rim are set in every case, even where the change left them as they were.
  mesh.setRim(look.rim);
  if (look.size != mesh.size() || look.kind != mesh.kind()) {
    // No setter for these: the object shows a new mesh in the old one's place.
    mesh.setEnabled(false);
    // Added to the same child, so the new mesh takes the same turn in the scene's order. It
    // receives the whole look, colour and rim included, as the setters above reached only the old
    // mesh.
    objects.model->findChild(change.piece)->add<ShapeMesh>(look);
  }
  // Must be taken before the next gather, which fills the same scene again.
  const std::vector<std::byte> before = drawingBytes(set.scene);
  objects.gather();
  set.gather();
  // Without this check the test would pass if neither build showed the change, since both would
  // still agree.
  EXPECT_NE(drawingBytes(set.scene), before) << "the change is drawn";
  expectSameDrawing(objects.scene, set.scene);
  // A fresh gatherer, walking the whole scene, finds the same.
  SceneGatherer walker;
  // Compares the set's scene with itself as seen anew, so something stale in the kept gather shows
  // even if both kept gatherers were stale alike.
  GatheredScene fresh;
  walker.gather(set.world, fresh);
  expectSameDrawing(fresh, set.scene);
}

INSTANTIATE_TEST_SUITE_P(Changes, ShapeSetLookTest, ::testing::ValuesIn(kLookChanges),
                         [](const ::testing::TestParamInfo<LookChange>& param) { return param.param.name; });

// GoogleTest makes a new fixture for each test, so each starts with an empty world and a gatherer
// that has kept nothing.
class ShapeSetTest : public ::testing::Test {
 protected:
  // Comes before the world, which holds a pointer to it and is destroyed first.
  MemoryPrefStore prefs;
  World world{WorldConfig{.prefs = &prefs}};
  SceneGatherer gatherer;
  GatheredScene scene;

  // The opaque lists are indexed by the kind's numeric value.
  std::size_t opaque(ShapeKind kind) const { return scene.opaque[static_cast<std::size_t>(kind)].size(); }
};

TEST_F(ShapeSetTest, KeepsNamesNormalisedTurnsAndTheChildrenMadeBefore) {
  SceneObject& o = world.createObject("model");
  auto& set = o.add<ShapeSet>();
  EXPECT_EQ(ShapeSet::of(o), &set);
  // An object without a set gives null, not an empty set.
  EXPECT_EQ(ShapeSet::of(world.createObject("bare")), nullptr);
  set.add("first", ShapeMeshDef{}, {1, 2, 3});
  // The first piece went in before these two children and the next goes in after them, hence the 0
  // and 2 expected of childrenBefore.
  o.createChild("a");
  o.createChild("b");
  set.add("aLongerNameThanAStringKeepsInPlace", ShapeMeshDef{.kind = ShapeKind::Sphere}, {0, 0, 0}, Quat{2, 0, 0, 0});
  // The length of {0, 3, 0, 4} is 5, so the stored turn should have x = 3/5 = 0.6 and z = 4/5 =
  // 0.8. The name repeats on purpose: duplicates are accepted and indexOf finds the earlier one.
  set.add("first", ShapeMeshDef{.kind = ShapeKind::Capsule}, {0, 0, 0}, Quat{0, 3, 0, 4});
  ASSERT_EQ(set.size(), 3u);
  EXPECT_EQ(set.name(0), "first");
  EXPECT_EQ(set.name(1), "aLongerNameThanAStringKeepsInPlace");
  EXPECT_EQ(set.indexOf("first"), 0u) << "the first of two of a name";
  // Not found is reported as size(), here 3, and so never equals a valid index.
  EXPECT_EQ(set.indexOf("none"), 3u);
  EXPECT_EQ(set.part(0).childrenBefore, 0u);
  EXPECT_EQ(set.part(1).childrenBefore, 2u);
  EXPECT_EQ(set.part(1).rotation, (Quat{1, 0, 0, 0}));
  EXPECT_NEAR(set.part(2).rotation.x, 0.6f, 1e-6f);
  EXPECT_NEAR(set.part(2).rotation.z, 0.8f, 1e-6f);
  EXPECT_EQ(set.part(2).shape.kind, ShapeKind::Capsule);
}

TEST_F(ShapeSetTest, ManyPiecesWithLongNamesKeepTheirRecordsAndNames) {
  // More pieces and name bytes than a set holds in itself: they move out, records and names whole.
  SceneObject& o = world.createObject("cabin");
  auto& set = o.add<ShapeSet>();
  constexpr int kPieces = 70;
  // The names have 24 or 25 characters, 1740 bytes for all 70, and differ only in their last
  // digits, so one cut short or shifted fails the comparison.
  auto nameOf = [](int i) { return "windowPaneOnTheLeftWall" + std::to_string(i); };
  for (int i = 0; i < kPieces; ++i) {
    const auto f = static_cast<float>(i);
    // The name is a temporary that dies with this statement, so the set must hold its own copy.
    // Size, position and turn all derive from i, which exposes a record that has been mixed with
    // another.
    set.add(nameOf(i), ShapeMeshDef{.kind = ShapeKind::Box, .size = {f, 1, 1}}, {f, 2 * f, 0},
            axisAngleDegrees({0, 1, 0}, f));
    if (i % 9 == 0) o.createChild("rib");
  }
  ASSERT_EQ(set.size(), static_cast<std::size_t>(kPieces));
  for (int i = 0; i < kPieces; ++i) {
    SCOPED_TRACE(i);
    const auto at = static_cast<std::size_t>(i);
    EXPECT_EQ(set.name(at), nameOf(i));
    EXPECT_EQ(set.indexOf(nameOf(i)), at);
    EXPECT_FLOAT_EQ(set.part(at).shape.size.x, static_cast<float>(i));
    EXPECT_FLOAT_EQ(set.part(at).position.y, 2.0f * static_cast<float>(i));
    // The set normalises a turn when it is added, so the expected one is normalised too; that step
    // may alter the last bits even of a unit quaternion.
    EXPECT_EQ(sameBits<Bits4>(set.part(at).rotation),
              sameBits<Bits4>(glm::normalize(axisAngleDegrees({0, 1, 0}, static_cast<float>(i)))));
    // A rib was made after pieces 0, 9, 18...
    EXPECT_EQ(set.part(at).childrenBefore, static_cast<std::uint32_t>(i == 0 ? 0 : (i - 1) / 9 + 1));
  }
  // Indices end at size() - 1; asking for part 70 throws.
  EXPECT_THROW(set.part(kPieces), std::out_of_range);
  gatherer.gather(world, scene);
  // Piece 0 has a width of zero and is gathered all the same.
  ASSERT_EQ(opaque(ShapeKind::Box), static_cast<std::size_t>(kPieces));
  // List 0 is the boxes'. Its last entry, piece 69, should have y = 2 * 69 = 138.
  EXPECT_FLOAT_EQ(scene.opaque[0][kPieces - 1].position[1], 2.0f * (kPieces - 1)) << "in the order they were added";
}

TEST_F(ShapeSetTest, PiecesTakeTheirPlacesAmongTheChildrenInTheDrawingOrder) {
  // Boxes in the order a walk of objects would meet them: 0 the object's own, 1 a piece, 2 the
  // first child, 3 a piece, 4 the second child's piece, 5 that child's child, 6 a last piece.
  auto box = [](float order) { return ShapeMeshDef{.kind = ShapeKind::Box, .center = {order, 0, 0}}; };
  // Nothing here is moved, turned or scaled, and each piece is added at zero, so a box's centre
  // reaches its instance unchanged and the x there tells which box it is.
  SceneObject& o = world.createObject("model");
  o.add<ShapeMesh>(box(0));
  auto& set = o.add<ShapeSet>();
  set.add("p1", box(1), {0, 0, 0});
  o.createChild("c2").add<ShapeMesh>(box(2));
  set.add("p3", box(3), {0, 0, 0});
  SceneObject& second = o.createChild("c4");
  // A set inside a child of an object with a set: its piece must come at the child's turn, between
  // the outer set's pieces p3 and p6.
  second.add<ShapeSet>().add("p4", box(4), {0, 0, 0});
  second.createChild("c5").add<ShapeMesh>(box(5));
  // Added after two children, so it must wait for everything below the second one, c5 included.
  set.add("p6", box(6), {0, 0, 0});
  gatherer.gather(world, scene);
  ASSERT_EQ(opaque(ShapeKind::Box), 7u);
  for (std::size_t i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(scene.opaque[0][i].position[0], static_cast<float>(i)) << i;
}

TEST_F(ShapeSetTest, HiddenSeeThroughAndBlobPiecesGoToTheirLists) {
  world.createObject("camera").add<Camera>();
  SceneObject& o = world.createObject("model");
  // The camera stays at the origin, so the distances can be read off z: the near piece lies at 10
  // - 5 = 5 and the far one at 10 + 30 = 40.
  o.transform().setPosition({0, 0, 10});
  auto& set = o.add<ShapeSet>();
  set.add("near", ShapeMeshDef{.kind = ShapeKind::Box, .colour = {1, 0, 0, 0.5f}}, {0, 0, -5});
  set.add("solid", ShapeMeshDef{.kind = ShapeKind::Sphere}, {0, 0, 0});
  set.add("far", ShapeMeshDef{.kind = ShapeKind::Cylinder, .colour = {0, 1, 0, 0.5f}}, {0, 0, 30});
  set.add("hidden", ShapeMeshDef{.kind = ShapeKind::Box, .colour = {1, 1, 1, 0}}, {0, 0, 0});
  // Fully opaque, yet it must go to the shadows: for a blob the kind decides, not the alpha.
  set.add("shadow", ShapeMeshDef{.kind = ShapeKind::Blob, .colour = {0, 0, 0, 1}}, {0, -1, 0});
  gatherer.gather(world, scene);
  EXPECT_EQ(opaque(ShapeKind::Sphere), 1u);
  EXPECT_EQ(opaque(ShapeKind::Box), 0u) << "neither the see-through box nor the hidden one";
  EXPECT_EQ(opaque(ShapeKind::Blob), 0u);
  ASSERT_EQ(scene.seeThrough.size(), 2u);
  // The near box was added first, so the order here comes from sorting and not from adding.
  EXPECT_EQ(scene.seeThrough[0].kind, ShapeKind::Cylinder) << "farthest first";
  EXPECT_FLOAT_EQ(scene.seeThrough[0].distance, 40);
  EXPECT_EQ(scene.seeThrough[1].kind, ShapeKind::Box);
  EXPECT_FLOAT_EQ(scene.seeThrough[1].distance, 5);
  ASSERT_EQ(scene.shadows.size(), 1u);
  EXPECT_FLOAT_EQ(scene.shadows[0].position[1], -1);
}

/// A change to the scene between two gathers, which the kept gather must see as a fresh walk does.
struct SetChange {
  const char* name;
  // Gets only the world and finds its targets by name, so it relies on the names the test gives
  // its objects.
  std::function<void(World&)> apply;
};

void PrintTo(const SetChange& change, std::ostream* os) {
  *os << change.name;
}

// Takes the parameter through WithParamInterface because ShapeSetTest is already a test class;
// TestWithParam would bring in a second ::testing::Test base.
class KeptSetGatherTest : public ShapeSetTest, public ::testing::WithParamInterface<SetChange> {};

TEST_P(KeptSetGatherTest, AfterTheChangeTheKeptGatherIsWhatAWalkFinds) {
  world.createObject("camera").add<Camera>();
  SceneObject& o = world.createObject("model");
  auto& set = o.add<ShapeSet>();
  set.add("a", ShapeMeshDef{.kind = ShapeKind::Box}, {1, 0, 0});
  o.createChild("child").add<ShapeMesh>(ShapeMeshDef{.kind = ShapeKind::Box, .center = {0, 2, 0}});
  set.add("b", ShapeMeshDef{.kind = ShapeKind::Sphere, .colour = {0, 0, 1, 0.5f}}, {0, 0, 4});
  // A bare object, there for the case that adds a set to something already gathered.
  world.createObject("other");
  gatherer.gather(world, scene);
  // The second gather finds nothing changed, so the change below meets a gatherer that is already
  // relying on what it kept.
  gatherer.gather(world, scene);

  GetParam().apply(world);
  // A frame runs between the change and the gather, so both gatherers see the world after any work
  // its frame does.
  world.runFrame(FrameInput{});
  gatherer.gather(world, scene);
  SceneGatherer walker;
  GatheredScene fresh;
  // Nothing touches the world between the two gathers, so a difference can only come from what the
  // first gatherer kept.
  walker.gather(world, fresh);
  expectSameDrawing(fresh, scene);
}

// The name must belong to an object in the world, since the result is dereferenced as it is.
SceneObject& named(World& world, const char* name) {
  return *world.findByName(name);
}

// The cases rely on the scene the test builds: "model" with piece 0 an opaque box and piece 1 a
// half see-through sphere, its child "child", and the bare "other".
const SetChange kSetChanges[] = {
    {"PieceAddedToALiveSet",
     [](World& w) {
       named(w, "model").require<ShapeSet>().add("c", ShapeMeshDef{.kind = ShapeKind::Box}, {0, 9, 0});
     }},
    {"ManyPiecesAdded",
     [](World& w) {
       // Takes the set from 2 pieces to 42 after it has been gathered, so its records may have to
       // move while a gatherer has already seen them. All forty share one name, which a set
       // allows.
       for (int i = 0; i < 40; ++i) {
         named(w, "model")
             .require<ShapeSet>()
             .add("n", ShapeMeshDef{.kind = ShapeKind::Box}, {static_cast<float>(i), 0, 0});
       }
     }},
    {"SetAddedToALiveObject",
     [](World& w) {
       named(w, "other").add<ShapeSet>().add("d", ShapeMeshDef{.kind = ShapeKind::Capsule}, {0, 0, 0});
     }},
    {"SetDisabled", [](World& w) { named(w, "model").require<ShapeSet>().setEnabled(false); }},
    {"ObjectHidden", [](World& w) { named(w, "model").setActive(false); }},
    {"ObjectMoved",
     [](World& w) {
       named(w, "model").transform().setPosition({3, 3, 3});
     }},
    {"ChildDestroyed", [](World& w) { w.destroy(named(w, "child")); }},
    {"PieceTurnedOpaque", [](World& w) { named(w, "model").require<ShapeSet>().shape(1).colour.a = 1; }},
    {"PieceHidden", [](World& w) { named(w, "model").require<ShapeSet>().shape(0).colour.a = 0; }},
    {"RimLit", [](World& w) { named(w, "model").require<ShapeSet>().setRim(0.5f); }},
};

INSTANTIATE_TEST_SUITE_P(Changes, KeptSetGatherTest, ::testing::ValuesIn(kSetChanges),
                         [](const ::testing::TestParamInfo<SetChange>& param) { return param.param.name; });

}  // namespace
}  // namespace engine
