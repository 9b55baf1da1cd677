// The object template array as the level builder and the contact rules use it: its size, the
// tag each index range carries on its touched object, the person hierarchy, the walkers'
// scripts and animations, the fumigator's spray and the fans' wind zones.

#include "content/scenes/object_templates.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <sstream>

#include "content/people/people.h"
#include "content/props/props.h"
#include "content/virus/virus_rig.h"
#include "engine/media/animator.h"
#include "engine/physics/collider.h"
#include "engine/render/shape_mesh.h"
#include "game/actors/controlFumigador.h"
#include "game/actors/controlMover.h"
#include "game/state/pref_keys.h"
#include "game/state/tags.h"
#include "tests/content/content_test_support.h"
#include "tests/content/shape_listing.h"

namespace content::testing {
namespace {

using engine::SceneObject;
using engine::Vec3;

// Both ends of a range are inclusive, so {82, 82, ...} is a single template. The rows cover 2 to
// 85 without a gap or an overlap; 0, 1 and 86 are not people and have tests of their own. Moving a
// person in the array means changing its row here as well. An empty bodyTag makes the test expect
// two triggers, a filled one three.
struct TagRange {
  int first;
  int last;
  std::string_view tag;
  std::string_view bodyTag = {};  ///< the tag of a second trigger around the body, if any
};

// The tag of the object the virus touches, by template index.
constexpr TagRange kPersonTags[] = {
    {2, 22, game::tags::kPargela},
    {23, 37, game::tags::kMascara},
    {38, 68, game::tags::kPargela},
    {69, 81, game::tags::kMascara},
    {82, 82, game::tags::kAzafata},
    {83, 84, game::tags::kPargela},
    {85, 85, game::tags::kAzafata, game::tags::kMapa},
};

// The array is built anew for each test, while world and prefs come from ContentTest. Copies stay
// in the world until a test destroys them, so the tests look things up through a copy's own root
// and not through the whole world.
class ObjectTemplatesTest : public ContentTest {
 protected:
  std::vector<engine::SceneTemplate> templates = objectTemplates();

  // No placement is passed, so repeated copies of one template stand in the same spot. at() throws
  // for an index outside the array; a negative one becomes a huge unsigned value and throws too.
  SceneObject& copy(int index) { return world.instantiate(templates.at(static_cast<std::size_t>(index))); }
};

/// The objects of a subtree that carry a trigger, with their tags.
std::vector<const ColliderShape*> triggersOf(const std::vector<ColliderShape>& all) {
  // The result points into `all` and keeps its order. The caller must hold that vector in a
  // variable and leave it unchanged for as long as the pointers are used; a temporary would leave
  // them dangling.
  std::vector<const ColliderShape*> out;
  for (const ColliderShape& c : all) {
    if (c.trigger) out.push_back(&c);
  }
  return out;
}

TEST_F(ObjectTemplatesTest, HoldsEightySevenTemplates) {
  EXPECT_EQ(templates.size(), kObjectTemplateCount);
  // The literal pins the size independently of the constant: growing the array and
  // kObjectTemplateCount together still fails here, a reminder that the index ranges in these
  // tests need another look.
  EXPECT_EQ(templates.size(), 87u);
}

TEST_F(ObjectTemplatesTest, EveryPersonIndexCarriesItsTagOnOneTriggerHolder) {
  for (const TagRange& range : kPersonTags) {
    for (int i = range.first; i <= range.last; ++i) {
      SCOPED_TRACE("template " + std::to_string(i));
      SceneObject& root = copy(i);
      const std::vector<ColliderShape> all = collidersIn(root);
      const std::vector<const ColliderShape*> triggers = triggersOf(all);
      // O carries the landing volume: the head's capsule and the upper body's box.
      constexpr std::size_t kOnO = 2;
      const std::size_t expected = range.bodyTag.empty() ? kOnO : kOnO + 1;
      // The count has to be settled before triggers[t] and triggers[kOnO] are indexed below.
      // Template 84 must give 2 and template 85 must give 3. Since `all` must have the same size,
      // a solid collider anywhere on a person fails the next check.
      ASSERT_EQ(triggers.size(), expected) << "a person has two triggers on O, and maybe one around the body";
      EXPECT_EQ(all.size(), expected) << "a person has no other collider";
      // This relies on the listing order: the two volumes on O come first, and a body trigger,
      // where there is one, comes third at index kOnO.
      for (std::size_t t = 0; t < kOnO; ++t) {
        EXPECT_EQ(triggers[t]->tag, range.tag);
        EXPECT_EQ(triggers[t]->object, touchedOf(root));
      }
      if (range.bodyTag.empty()) continue;
      EXPECT_EQ(triggers[kOnO]->tag, range.bodyTag);
      // The body's trigger hangs off the skeleton, outside O's own line of ancestors.
      const SceneObject* body = triggers[kOnO]->object;
      EXPECT_EQ(body->parent(), root.child(0)->child(2));
      // The walk starts at O itself and ends at the root, so it also rules out that the body's
      // trigger sits on O. If it were an ancestor of O, a search upwards from the touched head
      // could run into the body's tag.
      for (const SceneObject* o = touchedOf(root); o; o = o->parent()) EXPECT_NE(o, body);
    }
  }
}

TEST_F(ObjectTemplatesTest, TheContactRulesCanWalkEveryPerson) {
  for (int i = 2; i <= 85; ++i) {
    SCOPED_TRACE("template " + std::to_string(i));
    SceneObject& root = copy(i);
    SceneObject* o = touchedOf(root);
    ASSERT_NE(o, nullptr);
    // O's third ancestor holds the effect (child 0) and the marker (child 1), both hidden.
    SceneObject* third = o->parent() && o->parent()->parent() ? o->parent()->parent()->parent() : nullptr;
    ASSERT_NE(third, nullptr);
    ASSERT_NE(third->parent(), nullptr) << "the third ancestor is below the root";
    EXPECT_EQ(&o->root(), &root);
    ASSERT_GE(third->childCount(), 2u);
    EXPECT_FALSE(third->child(0)->activeSelf()) << "effect";
    EXPECT_FALSE(third->child(1)->activeSelf()) << "marker";
    EXPECT_FALSE(listShapes(*third->child(0)).empty()) << "the effect has a look";
    // The root's child 1 is the anchor, 4 to 6 units above O, and is not the marker.
    ASSERT_GE(root.childCount(), 2u);
    SceneObject* anchor = root.child(1);
    EXPECT_NE(anchor, third->child(1));
    const Vec3 head = o->transform().position();
    const Vec3 seat = anchor->transform().position();
    // The two limits work together: at least 4 units straight up and at most 6 in all. With a rise
    // of exactly 4, the anchor may be off to the side by about 4.47, the square root of 36 - 16.
    EXPECT_GE(seat.y - head.y, 4.0f) << text(seat) << " over " << text(head);
    EXPECT_LE(glm::length(seat - head), 6.0f);
    // The marker tints the body below the head, clear of where the virus sits: green and
    // see-through, so that it hides neither the player's virus nor anyone behind.
    third->child(1)->setActive(true);
    const Vec3 marker = third->child(1)->transform().position();
    EXPECT_LT(marker.y, head.y - 4) << text(marker) << " under " << text(head);
    const std::optional<ListedShape> tint = shapeNamed(*third->child(1), "tinte");
    ASSERT_TRUE(tint);
    // Green must lead both other channels by more than 0.3: (0.2, 0.6, 0.2) would pass with a lead
    // of 0.4, while a pale (0.7, 0.9, 0.7) would not.
    EXPECT_GT(tint->look.colour.g, tint->look.colour.r + 0.3f);
    EXPECT_GT(tint->look.colour.g, tint->look.colour.b + 0.3f);
    EXPECT_LT(tint->look.colour.a, 1.0f);
  }
}

TEST_F(ObjectTemplatesTest, MaskedPassengersWearAMaskInFrontOfTheFace) {
  for (int i = 2; i <= 84; ++i) {
    SCOPED_TRACE("template " + std::to_string(i));
    SceneObject& root = copy(i);
    SceneObject* o = touchedOf(root);
    ASSERT_NE(o, nullptr);
    const std::optional<ListedShape> mask = shapeNamed(*o, "mascarilla");
    // The tag on O decides which way a template is tested. People with another tag, the one at 82
    // included, must have no mask at all, so tag and appearance cannot drift apart in either
    // direction.
    if (o->tag() != game::tags::kMascara) {
      EXPECT_FALSE(hasNamed(*o, "mascarilla"));
      continue;
    }
    ASSERT_TRUE(mask);
    // In front of the head's centre (people face +z), below the eyes, covering the mouth's width.
    const Vec3 fromHead = mask->position - o->transform().position();
    EXPECT_GT(fromHead.z, 2.0f);
    EXPECT_LT(fromHead.y, 0.0f);
    EXPECT_GE(mask->look.size.x, 4.0f);
    EXPECT_FALSE(hasNamed(*o, "boca")) << "the mouth is hidden";
  }
}

TEST_F(ObjectTemplatesTest, SeatedPeopleReachAboutTwentyFiveUpAndStandingOnesStandOnTheirFeet) {
  // Gives the highest top or the lowest bottom in world space, taking half of size.y either side
  // of a shape's centre and ignoring its rotation. Hidden shapes such as the effect and the marker
  // do not count. Without an active shape the starting value of plus or minus 1e9 comes back,
  // which fails the checks below.
  auto meshExtent = [](SceneObject& root, bool top) {
    float best = top ? -1e9f : 1e9f;
    for (const ListedShape& shape : activeShapes(root)) {
      const float y = shape.position.y + (top ? 0.5f : -0.5f) * shape.look.size.y;
      best = top ? std::max(best, y) : std::min(best, y);
    }
    return best;
  };
  for (int i = 2; i <= 36; ++i) {
    SceneObject& root = copy(i);
    // Tops from 21 to 28 pass, which leaves room for different builds and hair, while the feet may
    // vary by only 0.3.
    EXPECT_NEAR(meshExtent(root, true), 24.5f, 3.5f) << "seated template " << i;
    EXPECT_NEAR(meshExtent(root, false), -10.0f, 0.3f) << "seated template " << i << ": feet";
  }
  for (int i = 38; i <= 80; ++i) {
    SceneObject& root = copy(i);
    EXPECT_GT(meshExtent(root, true), 30.0f) << "standing template " << i;
    EXPECT_NEAR(meshExtent(root, false), -10.15f, 0.3f) << "standing template " << i << ": feet on the bus floor";
  }
}

TEST_F(ObjectTemplatesTest, PassengersOfOneGroupAllLookDifferent) {
  // Turns a person's look into a string: colour and width of four body parts, then the names of
  // the hair and accessories found. A part that is missing is skipped without failing. People who
  // differ in something not listed here, such as a part's height, still count as alike.
  auto signature = [this](int i) {
    SceneObject& root = copy(i);
    std::ostringstream out;
    for (const char* part : {"tronco", "cabeza", "muslos", "cadera"}) {
      if (const std::optional<ListedShape> shape = shapeNamed(root, part)) {
        const engine::Colour c = shape->look.colour;
        out << part << c.r << "," << c.g << "," << c.b << " " << shape->look.size.x << ";";
      }
    }
    for (const char* hair : {"pelo", "melena", "mono", "rizos", "gorra", "gafaIzquierda", "auriculares", "mochila"}) {
      if (hasNamed(root, hair)) out << hair << ";";
    }
    return out.str();
  };
  // The inclusive ranges leave out 22, 37, 68 and 81, which the next test pairs with a neighbour
  // and which would fail here if they looked the same. The set starts empty for each group, so a
  // look may recur in another group.
  for (const auto& [first, last] : {std::pair{2, 21}, std::pair{23, 36}, std::pair{38, 67}, std::pair{69, 80}}) {
    std::set<std::string> seen;
    for (int i = first; i <= last; ++i) {
      EXPECT_TRUE(seen.insert(signature(i)).second) << "template " << i << " looks like an earlier one";
    }
  }
}

TEST_F(ObjectTemplatesTest, UnusedIndexesAreHarmlessCopiesOfTheirNeighbours) {
  for (const auto& [unused, like] : {std::pair{22, 2}, std::pair{37, 23}, std::pair{68, 38}, std::pair{81, 69}}) {
    SCOPED_TRACE("template " + std::to_string(unused));
    SceneObject& a = copy(unused);
    SceneObject& b = copy(like);
    ASSERT_NE(touchedOf(a), nullptr);
    // Pairs are compared by tag and number of colliders, the things a contact depends on; a
    // difference in colour or hair would pass.
    EXPECT_EQ(touchedOf(a)->tag(), touchedOf(b)->tag());
    EXPECT_EQ(collidersIn(a).size(), collidersIn(b).size());
  }
}

TEST_F(ObjectTemplatesTest, WalkersCarryTheWalkingScriptAndBothAnimations) {
  for (int i : {82, 85}) {
    SCOPED_TRACE("template " + std::to_string(i));
    SceneObject& root = copy(i);
    EXPECT_NE(root.get<game::controlMover>(), nullptr);
    auto* animator = root.get<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(root.getInSubtree<engine::Animator>(), animator) << "the walker finds this animator first";
    EXPECT_TRUE(animator->hasState(kTurnState));
    EXPECT_TRUE(animator->hasState(kWalkState));
    // No frame has run and nothing has been played yet, so walking must be the state the animator
    // starts in.
    EXPECT_EQ(animator->currentState(0), kWalkState);

    // The turn swings the body round on the spot; walking faces it forward again.
    SceneObject* skeleton = root.child(0)->child(2);
    // The rotation is read straight after play() with no frame in between, so play() itself has to
    // pose the skeleton. At 1.0 the turn has reached its half circle and +z has become -z. Walking
    // must then set the rotation back itself, or the -1 would remain.
    ASSERT_TRUE(animator->play(kTurnState, 0, 1.0));
    const Vec3 facing = skeleton->transform().localRotation() * Vec3{0, 0, 1};
    EXPECT_NEAR(facing.z, -1.0f, 1e-3f);
    ASSERT_TRUE(animator->play(kWalkState, 0, 0));
    EXPECT_NEAR((skeleton->transform().localRotation() * Vec3{0, 0, 1}).z, 1.0f, 1e-3f);
  }
}

TEST_F(ObjectTemplatesTest, TheInspectorIsRiddenByTheHeadAndHisBodyLosesTheVirus) {
  SceneObject& root = copy(85);
  const std::vector<ColliderShape> all = collidersIn(root);
  const std::vector<ColliderShape> head = tagged(all, game::tags::kAzafata);
  const std::vector<ColliderShape> body = tagged(all, game::tags::kMapa);
  ASSERT_EQ(head.size(), 2u) << "the head's capsule and the upper body's box";
  ASSERT_EQ(body.size(), 1u);
  EXPECT_TRUE(body[0].trigger);
  Bounds h = boundsOf(head[0].shape);
  const Bounds upper = boundsOf(head[1].shape);
  // The capsule and the box are merged into one range, since the virus may land on either. `upper`
  // is kept apart because the box alone is compared with the body's trigger further down.
  h.low = glm::min(h.low, upper.low);
  h.high = glm::max(h.high, upper.high);
  const Bounds b = boundsOf(body[0].shape);
  const float feet = -11.42f;
  const std::optional<ListedShape> torso = shapeNamed(root, "tronco");
  ASSERT_TRUE(torso);
  // The top edge of the torso: its centre plus half its height. With a centre at 5 and a height of
  // 10 the shoulders are at 10, and the body's trigger would have to end above 6 and below 10.
  const float shoulders = torso->position.y + 0.5f * torso->look.size.y;
  EXPECT_LE(b.low.y, feet + 0.5f) << "from the feet";
  EXPECT_LT(b.high.y, shoulders) << "up to below the shoulders";
  EXPECT_GT(b.high.y, shoulders - 4);
  EXPECT_GE(b.high.x - b.low.x, 10.0f) << "as wide as his shoulders";
  // The landing volume reaches down onto the chest, so there is no gap to fly through, and no
  // further than the body's trigger: his body below it still loses the virus.
  EXPECT_LT(h.low.y, b.high.y);
  // The 0.01 allows for rounding where the box starts right at the trigger's top. With that top at
  // 7, the box may begin at 6.99 or higher, while the merged landing volume must begin below 7.
  EXPECT_GE(upper.low.y, b.high.y - 0.01f);
  const Vec3 o = touchedOf(root)->transform().position();
  EXPECT_GT(h.high.y, o.y + 3) << "over the head";
}

TEST_F(ObjectTemplatesTest, TheVirusLandsOnTheInspectorsHeadAndIsLostOnHisBody) {
  struct Case {
    const char* where;
    Vec3 fromHead;  ///< where the virus comes to, from the head's centre
    // Expected values of the two preferences after the contact: 1 and 1 for a landing on the head,
    // 2 and 0 for a touch on the body.
    std::int32_t levitar;
    std::int32_t azafata;
  };
  const Case cases[] = {{"on the head", {0, 4, 0}, 1, 1},
                        {"beside the head", {4, 0, 0}, 1, 1},
                        {"into the chest", {0, -11, 3.5f}, 2, 0},
                        {"into the knees", {0, -30, 3}, 2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    // The cases share one preference store, so both keys are cleared first; a 2 left by an earlier
    // body case would otherwise fail the check before the move.
    prefs.setInt(game::keys::kLevitar, 0);
    prefs.setInt(game::keys::kAzafata, 0);
    SceneObject& inspector = copy(85);
    SceneObject& rig = world.createObject("virusICamara");
    buildVirusRig(rig);
    // The rig first spends a frame far above the inspector. This shows that nothing is touched
    // beforehand, so the values read later come from the move to c.fromHead.
    rig.transform().setPosition({0, 200, 0});
    world.runFrame(engine::FrameInput{.realSeconds = 0.025});
    ASSERT_EQ(prefs.getInt(game::keys::kLevitar), 0);
    rig.transform().setPosition(touchedOf(inspector)->transform().position() + c.fromHead);
    world.runFrame(engine::FrameInput{.realSeconds = 0.025});
    EXPECT_EQ(prefs.getInt(game::keys::kLevitar), c.levitar);
    EXPECT_EQ(prefs.getInt(game::keys::kAzafata), c.azafata);
    // Both objects go before the next case builds its own pair. A leftover inspector would stand
    // exactly where the new one does and could be touched in its place.
    world.destroy(rig);
    world.destroy(inspector);
    world.runFrame(engine::FrameInput{});
  }
}

TEST_F(ObjectTemplatesTest, TheFumigatorSpraysDownFromTheMetroCeiling) {
  SceneObject& root =
      world.instantiate(templates.at(86), Vec3{-462.1f, 39.8f, 1.4f}, engine::eulerDegrees(-90, 0, 181.3f));
  auto* script = root.get<game::controlFumigador>();
  ASSERT_NE(script, nullptr);
  ASSERT_TRUE(script->fumigador);
  ASSERT_TRUE(script->particle);
  SceneObject& spray = *script->fumigador;
  EXPECT_TRUE(root.activeSelf());
  EXPECT_FALSE(spray.activeSelf()) << "the spray starts off";
  EXPECT_EQ(spray.tag(), game::tags::kFumigador);
  // The script sits on the root, which stays active while the spray is off. If both were one
  // object, switching the spray off would also switch off the script that has to turn it on.
  EXPECT_NE(&spray, &root);

  // The spray is switched on by hand and no frame runs, so this test covers its shape and
  // direction without depending on the script's timing.
  spray.setActive(true);
  const std::vector<ColliderShape> all = collidersIn(spray);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_TRUE(all[0].trigger);
  const auto* capsule = std::get_if<engine::Capsule>(&all[0].shape);
  ASSERT_NE(capsule, nullptr);
  // A capsule's ends may come in either order, so they are sorted by height before the direction
  // from top to bottom is taken.
  const Vec3 top = capsule->a.y > capsule->b.y ? capsule->a : capsule->b;
  const Vec3 bottom = capsule->a.y > capsule->b.y ? capsule->b : capsule->a;
  EXPECT_LT(top.y, 39.8f);
  EXPECT_LT(bottom.y, 39.8f - 20) << "it reaches well down into the car";
  const Vec3 along = glm::normalize(bottom - top);
  // Below -0.999 the axis is within about 2.6 degrees of vertical.
  EXPECT_LT(along.y, -0.999f) << "straight down: " << text(along);
  EXPECT_NEAR(bottom.x, -462.1f, 1.0f);
  EXPECT_NEAR(bottom.z, 1.4f, 1.0f);
  // The particles leave along their object's up axis: down as well.
  EXPECT_LT(script->particle->object().transform().up().y, -0.999f);
  // See-through, so the player sees the car through the spray.
  bool seeThrough = false;
  // One shape with an alpha below 1 is enough; the others may be opaque.
  for (const ListedShape& shape : listShapes(spray)) seeThrough |= shape.look.colour.a < 1;
  EXPECT_TRUE(seeThrough);
}

TEST_F(ObjectTemplatesTest, TheFumigatorsScriptSwitchesTheSprayOn) {
  SceneObject& root =
      world.instantiate(templates.at(86), Vec3{23.3f, 39.8f, 1.2f}, engine::eulerDegrees(-90, 0, 181.3f));
  auto* script = root.get<game::controlFumigador>();
  ASSERT_NE(script, nullptr);
  // 300 frames of 1/60 s make 5 seconds. Only the state at the end is checked, so a change to the
  // script's timing can affect this test even if the spray still comes on at some point.
  for (int i = 0; i < 300; ++i) world.runFrame(engine::FrameInput{.realSeconds = 1.0 / 60.0});
  EXPECT_TRUE(script->fumigador->activeSelf());
  EXPECT_TRUE(script->particle->isPlaying());
}

TEST_F(ObjectTemplatesTest, FansBlowAlongTheirFrontAndAreSolid) {
  for (const auto& [index, tag] :
       {std::pair{0, game::tags::kVientoIzquierda}, std::pair{1, game::tags::kVientoDerecha}}) {
    SCOPED_TRACE("template " + std::to_string(index));
    SceneObject& root = copy(index);
    const std::vector<ColliderShape> all = collidersIn(root);
    const std::vector<ColliderShape> wind = tagged(all, tag);
    ASSERT_EQ(wind.size(), 1u);
    EXPECT_TRUE(wind[0].trigger);
    const Bounds zone = boundsOf(wind[0].shape);
    EXPECT_GE(zone.low.z, 0.0f) << "in front of the fan";
    // The copy is not rotated here, so depth along world z is the fan's own reach. It must match
    // kWindReach to within 0.01.
    EXPECT_NEAR(zone.high.z - zone.low.z, kWindReach, 0.01f);
    const std::vector<ColliderShape> housing = tagged(all, game::tags::kMapa);
    ASSERT_EQ(housing.size(), 1u);
    // The same tag sits on a trigger in the inspector's case, so the tag alone does not make the
    // housing solid; the flag has to be checked too. The total of two then rules out further
    // colliders.
    EXPECT_FALSE(housing[0].trigger);
    EXPECT_EQ(all.size(), 2u);
  }
}

}  // namespace
}  // namespace content::testing
