/*
 * Checks the contact rules of contolPlayer: landing on people, orbiting them, wind zones, circles,
 * losing the virus and spinning in flight. ContactRulesTest builds a rig with the virus under it;
 * a test then sets the state of the shot through prefs, moves the virus into contact and steps the
 * world by 0.02 s. Results are read from the prefs, the hierarchy and a timeline that mixes pref
 * writes with the showing and hiding of objects. Tests that compare the timeline clear it after
 * their set-up, or their own writes would appear in it.
 */
#include "game/actors/contolPlayer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/state/pref_keys.h"
#include "tests/game/actors/actor_scene.h"
#include "tests/support/world_fixture.h"

namespace game::testing {
namespace {

using engine::SceneObject;
using engine::Vec3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr double kStep = 0.02;  // one physics step per frame

void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The rig (Body) at the origin with the virus model under it: a trigger sphere of radius 0.5
// and a solid sphere of radius 0.8, both centred on the virus.
class ContactRulesTest : public engine::testing::WorldFixture {
 protected:
  SceneObject* rig = nullptr;
  SceneObject* virus = nullptr;
  contolPlayer* player = nullptr;

  // Builds the rig, then whatever `more` adds, and runs one step so that contacts present from the
  // start have begun before the test acts. The Limite case needs this: the virus must be inside
  // the box before it can leave it. The rig, virus and player pointers are set in the scene
  // builder, so they are usable only after this call, and a second call replaces them.
  void build(const std::function<void(engine::World&)>& more = {}) {
    startScene("Joc", [this, more](engine::World& w) {
      rig = &w.createObject("virusICamara");
      rig->add<engine::Body>();
      virus = &rig->createChild("virus");
      virus->add<engine::SphereCollider>(engine::SphereColliderDef{.radius = 0.5f, .trigger = true});
      virus->add<engine::SphereCollider>(engine::SphereColliderDef{.radius = 0.8f});
      player = &virus->add<contolPlayer>();
      if (more) more(w);
    });
    step();
  }
  Person addPerson(engine::World& w, Vec3 position, PersonDef def = {}) {
    return partsOf(w.instantiate(personTemplate(std::move(def)), position, engine::Quat{1, 0, 0, 0}));
  }
  void step(int count = 1) { frames(count, kStep); }
  /// Moves the rig so that the virus model stands at `point`.
  void moveVirusTo(Vec3 point) {
    // Shifts the rig by what the virus is short of the point, which keeps the virus's offset from
    // the rig. After an orbit that offset is not zero: with the rig at x 5 and the virus at x 9, a
    // move to x 20 puts the rig at 16.
    rig->transform().setPosition(rig->transform().position() + (point - virus->transform().position()));
  }
  // The state in which a touch can land: Levitar 0 and Tiro 1. A landing turns them into 1 and 0,
  // and a loss into 2 and 0.
  void setFlight() {
    prefs.setInt(keys::kLevitar, 0);
    prefs.setInt(keys::kTiro, 1);
  }
  int flag(std::string_view key) const { return prefs.getInt(key); }
  Vec3 landingPoint() const {
    return {prefs.getFloat(keys::kXpos), prefs.getFloat(keys::kYpos), prefs.getFloat(keys::kZpos)};
  }
  static std::string landingWrites(Vec3 p) {
    return "xpos=" + engine::formatPrefValue(p.x) + " ypos=" + engine::formatPrefValue(p.y) +
           " zpos=" + engine::formatPrefValue(p.z);
  }
  /// The timeline with the three landing-point writes folded into one entry.
  std::vector<std::string> folded() const {
    std::vector<std::string> out;
    for (const std::string& e : timeline.entries) {
      if (e.starts_with("ypos=") || e.starts_with("zpos=")) {
        // Joins the entry to the one before it, so the xpos entry must come directly before the
        // ypos and zpos ones; back() needs an entry to extend.
        out.back() += " " + e;
      } else {
        out.push_back(e);
      }
    }
    return out;
  }
};

TEST_F(ContactRulesTest, LandingOnAnUnmaskedPassengerInfectsAttachesAndReportsTheAnchor) {
  Person person;
  build([&](engine::World& w) { person = addPerson(w, {20, 0, 0}, {.timeline = &timeline}); });
  setFlight();
  prefs.setInt(keys::kContar, 0);
  timeline.clear();
  recordWrites(prefs, timeline);

  // At 1.2 from O both virus spheres reach the trigger of radius 1: 0.5 + 1 = 1.5 and 0.8 + 1 =
  // 1.8. Being off centre, the touch also gives the orbit a clear starting direction, +x.
  const Vec3 touch = person.o->transform().position() + Vec3{1.2f, 0, 0};
  moveVirusTo(touch);
  const Vec3 rigBefore = rig->transform().position();
  step();

  const Vec3 anchor = person.anchor->transform().position();
  EXPECT_THAT(folded(),
              ElementsAre("Levitar=1", "Tiro=0", "shown effect", "shown marker", "Contar=1", landingWrites(anchor)));
  EXPECT_EQ(rig->parent(), person.root);
  EXPECT_EQ(person.root->parent(), nullptr);
  // Reparenting keeps the rig where it is in the world; only the virus under it is put on the
  // orbit.
  expectNear(rig->transform().position(), rigBefore);
  expectNear(landingPoint(), {20.5f, 3, 0});

  // The effect stays 0.9 s of game time; a pause holds it on screen.
  timeline.clear();
  // These 20 steps are 0.4 s, the 100 paused steps add nothing, and 24 more make 0.88 s, still
  // short of 0.9. The 45th counted step reaches 0.9 and hides the effect.
  step(20);
  world.setTimeScale(0);
  step(100);
  world.setTimeScale(1);
  step(24);
  EXPECT_TRUE(person.effect->activeSelf());
  step();
  EXPECT_FALSE(person.effect->activeSelf());
  EXPECT_TRUE(person.marker->activeSelf());
  EXPECT_THAT(timeline.entries, ElementsAre("hidden effect"));
}

TEST_F(ContactRulesTest, LandingOnAnInfectedPassengerCountsNothingAndShowsNothing) {
  Person person;
  build([&](engine::World& w) { person = addPerson(w, {20, 0, 0}, {.infected = true, .timeline = &timeline}); });
  setFlight();
  prefs.setInt(keys::kContar, 1);
  timeline.clear();
  recordWrites(prefs, timeline);

  moveVirusTo(person.o->transform().position() + Vec3{1.2f, 0, 0});
  step();

  EXPECT_THAT(folded(),
              ElementsAre("Levitar=1", "Tiro=0", "Contar=0", landingWrites(person.anchor->transform().position())));
  EXPECT_EQ(rig->parent(), person.root);
  EXPECT_FALSE(person.effect->activeSelf());
}

TEST_F(ContactRulesTest, LandingOnAMaskedPassengerFlagsTheMaskAndLeavesTheCountAlone) {
  Person person;
  build([&](engine::World& w) { person = addPerson(w, {20, 0, 0}, {.tag = "Mascara", .timeline = &timeline}); });
  setFlight();
  // A value that differs from the 0 and 1 other landings write, so finding 5 afterwards shows that
  // Contar was left alone.
  prefs.setInt(keys::kContar, 5);
  timeline.clear();
  recordWrites(prefs, timeline);

  moveVirusTo(person.o->transform().position() + Vec3{1.2f, 0, 0});
  step();

  EXPECT_THAT(folded(),
              ElementsAre("Levitar=1", "Tiro=0", "Mascara=1", landingWrites(person.anchor->transform().position())));
  EXPECT_EQ(flag(keys::kContar), 5);
  EXPECT_FALSE(person.marker->activeSelf());
  EXPECT_EQ(rig->parent(), person.root);
}

TEST_F(ContactRulesTest, AnAttendantCarriesTheRigAndKeepsReportingWhereSheIs) {
  Person attendant;
  build([&](engine::World& w) {
    // The orbit runs at 4 units, so a radius of 6 keeps the virus in contact after the landing;
    // with the default of 1 the contact would end.
    attendant = addPerson(w, {20, 0, 0}, {.tag = "Azafata", .triggerRadius = 6, .timeline = &timeline});
  });
  setFlight();
  timeline.clear();
  recordWrites(prefs, timeline);

  moveVirusTo(attendant.o->transform().position() + Vec3{1.2f, 0, 0});
  step();
  EXPECT_THAT(folded(), ElementsAre("Levitar=1", "Tiro=0", "Azafata=1", "shown effect", "shown marker", "Contar=1",
                                    landingWrites(attendant.anchor->transform().position())));
  EXPECT_EQ(rig->parent(), attendant.root);

  // She walks; the rig goes with her and every step of the contact reports her anchor, also
  // once the virus is lost.
  for (int i = 1; i <= 3; ++i) {
    // From here on the virus counts as lost, yet the landing point must still follow her.
    if (i == 3) prefs.setInt(keys::kLevitar, 2);
    attendant.root->transform().setPosition({20.0f + static_cast<float>(i), 0, 0});
    step();
    expectNear(landingPoint(), {20.5f + static_cast<float>(i), 3, 0});
  }
  // The rig is her child, so the virus travels with her and is still at orbit distance after three
  // units of walking.
  EXPECT_NEAR(glm::distance(virus->transform().position(), attendant.o->transform().position()), 4.0f, 1e-4f);
}

TEST_F(ContactRulesTest, WhileSittingAnotherPassengerStartsNoLandingButAnAttendantTakesOverTheOrbit) {
  Person first;
  Person second;
  Person attendant;
  build([&](engine::World& w) {
    first = addPerson(w, {20, 0, 0}, {.triggerRadius = 6});  // the orbit stays in contact
    second = addPerson(w, {50, 0, 0});
    attendant = addPerson(w, {80, 0, 0}, {.tag = "Azafata", .triggerRadius = 6});
  });
  setFlight();
  moveVirusTo(first.o->transform().position() + Vec3{1.2f, 0, 0});
  step();
  ASSERT_EQ(rig->parent(), first.root);
  const Vec3 firstPoint = landingPoint();

  timeline.clear();
  recordWrites(prefs, timeline);
  step(3);  // orbiting inside the passenger's trigger reports nothing
  EXPECT_THAT(timeline.entries, IsEmpty());
  // Touching the second person is not enough while Levitar is 1. The same step puts the virus back
  // on the first person's orbit, as the distance check below confirms.
  moveVirusTo(second.o->transform().position());
  step();
  EXPECT_THAT(timeline.entries, IsEmpty());
  EXPECT_FALSE(second.marker->activeSelf());
  EXPECT_EQ(rig->parent(), first.root);
  EXPECT_EQ(landingPoint(), firstPoint);
  EXPECT_NEAR(glm::distance(virus->transform().position(), first.o->transform().position()), 4.0f, 1e-4f);

  // The attendant walks into the sitting virus: no landing, but from the next step on the
  // orbit centre and the landing point are hers, while the rig stays on the passenger.
  attendant.root->transform().setPosition(virus->transform().position() - Vec3{0, 2, 0});
  // O is 2 units above her root, so it now sits exactly on the virus. This first step of contact
  // writes nothing; the takeover shows after the next one.
  step();
  EXPECT_THAT(timeline.entries, IsEmpty());
  step();
  EXPECT_EQ(rig->parent(), first.root);
  EXPECT_EQ(flag(keys::kAzafata), 0);
  expectNear(landingPoint(), attendant.anchor->transform().position());
  EXPECT_NEAR(glm::distance(virus->transform().position(), attendant.o->transform().position()), 4.0f, 1e-4f);
}

TEST_F(ContactRulesTest, ASecondLandingBeforeTheDepartureMovesTheRigNeverThePerson) {
  Person first;
  Person second;
  build([&](engine::World& w) {
    first = addPerson(w, {20, 0, 0});
    second = addPerson(w, {50, 0, 0});
  });
  setFlight();
  moveVirusTo(first.o->transform().position() + Vec3{1.2f, 0, 0});
  step();
  ASSERT_EQ(rig->parent(), first.root);

  // A launch from the perch: "Levitar" is 0 again but the rig still hangs under the first person.
  setFlight();
  moveVirusTo(second.o->transform().position() + Vec3{1.2f, 0, 0});
  const Vec3 rigBefore = rig->transform().position();
  const Vec3 firstRootBefore = first.root->transform().position();
  step();

  // Before this step the topmost ancestor of the virus was the first person's root, so attaching
  // that in place of the rig would have pulled the whole person under the second one. The child
  // count of 2, body and anchor, shows that the rig has left.
  EXPECT_EQ(rig->parent(), second.root);
  EXPECT_EQ(first.root->parent(), nullptr);
  EXPECT_EQ(second.root->parent(), nullptr);
  EXPECT_EQ(first.root->childCount(), 2u);
  EXPECT_EQ(first.root->transform().position(), firstRootBefore);
  expectNear(rig->transform().position(), rigBefore);
  EXPECT_TRUE(second.marker->activeSelf());
  // Two infecting landings leave 1, not 2: the key tells of the last landing and does not add up.
  EXPECT_EQ(flag(keys::kContar), 1);
  expectNear(landingPoint(), second.anchor->transform().position());
}

// A tagged person whose hierarchy lacks the parts the landing walks: the flags are written,
// the rig is attached, and the missing steps are skipped.
struct IncompletePerson {
  const char* name;
  const char* tag;
  std::function<void(SceneObject& root, const char* tag)> build;
  std::vector<std::string> writes;  ///< over three steps in contact
};

class IncompletePersonTest : public ContactRulesTest, public ::testing::WithParamInterface<IncompletePerson> {};

TEST_P(IncompletePersonTest, LandsWithoutTheMissingSteps) {
  SceneObject* root = nullptr;
  SceneObject* o = nullptr;
  build([&](engine::World& w) {
    const IncompletePerson& shape = GetParam();
    const engine::SceneTemplate recipe{.name = "bare",
                                       .build = [&shape](SceneObject& r) { shape.build(r, shape.tag); }};
    root = &w.instantiate(recipe, Vec3{20, 0, 0}, engine::Quat{1, 0, 0, 0});
    // Looked up before the first step, while the person's own sphere is the only one in this
    // subtree. After the landing the rig hangs here too and brings two more.
    if (auto* trigger = root->getInSubtree<engine::SphereCollider>()) o = &trigger->object();
  });
  ASSERT_NE(o, nullptr);
  setFlight();
  prefs.setInt(keys::kContar, 5);
  timeline.clear();
  recordWrites(prefs, timeline);

  moveVirusTo(o->transform().position() + Vec3{1.2f, 0, 0});
  // The first step lands; two more keep the contact going, which is when a wrong anchor would add
  // xpos, ypos and zpos writes.
  step(3);

  EXPECT_EQ(timeline.entries, GetParam().writes);
  EXPECT_EQ(rig->parent(), root);
  EXPECT_NEAR(glm::distance(virus->transform().position(), o->transform().position()), 4.0f, 1e-4f);
}

void tagged(SceneObject& o, const char* tag) {
  o.setTag(tag);
  // Wide enough to hold the virus at orbit distance 4, so the steps after the landing are still in
  // contact.
  o.add<engine::SphereCollider>(engine::SphereColliderDef{.radius = 6, .trigger = true});
}

INSTANTIATE_TEST_SUITE_P(
    MissingParts, IncompletePersonTest,
    ::testing::Values(IncompletePerson{"TaggedRootAlone",
                                       "Pargela",
                                       [](SceneObject& root, const char* tag) { tagged(root, tag); },
                                       {"Levitar=1", "Tiro=0"}},
                      // The torso's third ancestor is the root, which has no child 1 until the rig joins it;
                      // an attendant's contact steps must not take the rig for her anchor.
                      IncompletePerson{"AttendantWithOneChildAtTheRootAndNoAnchor",
                                       "Azafata",
                                       [](SceneObject& root, const char* tag) {
                                         SceneObject& body = root.createChild("body");
                                         body.createChild("effect").setActive(false);
                                         tagged(body.createChild("skeleton").createChild("torso"), tag);
                                       },
                                       {"Levitar=1", "Tiro=0", "Azafata=1"}}),
    [](const ::testing::TestParamInfo<IncompletePerson>& tested) { return std::string(tested.param.name); });

// Losing the virus: the same two writes from any state of the shot.
struct LossCase {
  const char* name;
  int levitarBefore;
  std::function<void(engine::World&)> place;
  Vec3 virusAt;
};

class LossTest : public ContactRulesTest, public ::testing::WithParamInterface<LossCase> {};

TEST_P(LossTest, LosesTheVirusWhateverTheState) {
  build(GetParam().place);
  prefs.setInt(keys::kLevitar, GetParam().levitarBefore);
  prefs.setInt(keys::kTiro, 1);
  timeline.clear();
  recordWrites(prefs, timeline);

  moveVirusTo(GetParam().virusAt);
  step();

  // The first two writes, their order and the final values are fixed, while further writes in the
  // same step are allowed.
  ASSERT_GE(timeline.entries.size(), 2u);
  EXPECT_EQ(timeline.entries[0], "Levitar=2");
  EXPECT_EQ(timeline.entries[1], "Tiro=0");
  EXPECT_EQ(flag(keys::kLevitar), 2);
  EXPECT_EQ(flag(keys::kTiro), 0);
}

// Crosses each place with each state: 4 places by 3 Levitar values make 12 cases. Starting from 2
// also shows that the loss is written again when the virus is already lost.
std::vector<LossCase> lossCases() {
  const std::vector<LossCase> places = {
      {"VehicleBodyTrigger",
       0,
       [](engine::World& w) {
         addVolume(w, "Mapa", {40, 0, 0}, {2, 2, 2});
       },
       {40, 0, 0}},
      // Only the solid sphere (0.8) reaches the wall at x 39; the trigger (0.5) does not.
      {"VehicleBodySolid",
       0,
       [](engine::World& w) {
         addVolume(w, "Mapa", {40, 0, 0}, {2, 2, 2}, true);
       },
       {38.4f, 0, 0}},
      {"Fumigator",
       0,
       [](engine::World& w) {
         addVolume(w, "Fumigador", {40, 0, 0}, {2, 2, 2});
       },
       {40, 0, 0}},
      {"LeavingTheBounds",
       0,
       [](engine::World& w) {
         // Spans -10..10 on each axis around the virus's starting point, so the move to x 40 is a
         // way out, not a touch.
         addVolume(w, "Limite", {0, 0, 0}, {20, 20, 20});
       },
       {40, 0, 0}},
  };
  std::vector<LossCase> cases;
  for (const LossCase& place : places) {
    for (int levitar : {0, 1, 2}) {
      LossCase c = place;
      c.levitarBefore = levitar;
      cases.push_back(c);
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Losses, LossTest, ::testing::ValuesIn(lossCases()),
                         [](const ::testing::TestParamInfo<LossCase>& tested) {
                           return std::string(tested.param.name) + "FromLevitar" +
                                  std::to_string(tested.param.levitarBefore);
                         });

TEST_F(ContactRulesTest, WindKeysAreFlagsNotCounters) {
  build([](engine::World& w) {
    addVolume(w, "VientoDerecha", {30, 0, 0}, {6, 2, 2});  // x 27..33
    addVolume(w, "VientoDerecha", {34, 0, 0}, {6, 2, 2});  // x 31..37
    addVolume(w, "VientoDerecha", {60, 0, 0}, {4, 4, 4});
    addVolume(w, "VientoIzquierda", {60, 0, 0}, {4, 4, 4});
  });
  setFlight();
  // 40 units up, out of reach of the zones, which go no higher than y 2.
  const Vec3 empty{0, 40, 0};
  struct Move {
    Vec3 to;
    int derecha;
    int izquierda;
  };
  // At x 35.5 the trigger sphere spans 35..36 and the solid one 34.7..36.3: out of the first zone,
  // which ends at 33, and inside the second, which ends at 37. Leaving one zone clears the key
  // even so; a counter would still be at 1.
  const Move moves[] = {
      {{32, 0, 0}, 1, 0},                         // inside both right zones
      {{35.5f, 0, 0}, 0, 0},                      // left the first, still inside the second
      {empty, 0, 0},         {{60, 0, 0}, 1, 1},  // a right and a left zone at once
      {empty, 0, 0},
  };
  for (const Move& move : moves) {
    moveVirusTo(move.to);
    step();
    EXPECT_EQ(flag(keys::kVientoDerecha), move.derecha) << "at x " << move.to.x;
    EXPECT_EQ(flag(keys::kVientoIzquierda), move.izquierda) << "at x " << move.to.x;
  }
}

TEST_F(ContactRulesTest, CirclesAreHiddenInEveryStateOfTheShot) {
  Person person;
  SceneObject* circles[3] = {};
  build([&](engine::World& w) {
    person = addPerson(w, {20, 0, 0});
    for (int i = 0; i < 3; ++i)
      circles[i] = &addVolume(w, "Circulo", {0, 30.0f * static_cast<float>(i + 1), 0}, {2, 2, 2});
  });
  setFlight();
  timeline.clear();
  recordWrites(prefs, timeline);

  moveVirusTo(circles[0]->transform().position());  // in flight
  step();
  EXPECT_FALSE(circles[0]->activeSelf());
  EXPECT_THAT(timeline.entries, IsEmpty());

  moveVirusTo(person.o->transform().position() + Vec3{1.2f, 0, 0});
  step();
  ASSERT_EQ(flag(keys::kLevitar), 1);
  // The circle goes to the virus, not the other way round, because the orbit would put a moved
  // virus back at 4 units from the person.
  circles[1]->transform().setPosition(virus->transform().position());  // reaches the orbiting virus
  step();
  EXPECT_FALSE(circles[1]->activeSelf());

  prefs.setInt(keys::kLevitar, 2);
  timeline.clear();
  moveVirusTo(circles[2]->transform().position());
  step();
  EXPECT_FALSE(circles[2]->activeSelf());
  EXPECT_THAT(timeline.entries, IsEmpty());
}

TEST_F(ContactRulesTest, TheOrbitKeepsFourUnitsAndTurnsAtSpeed) {
  Person person;
  build([&](engine::World& w) { person = addPerson(w, {20, 0, 0}, {.triggerRadius = 6}); });
  player->speed = 90;  // 1.8 degrees per step
  setFlight();
  const Vec3 centre = person.o->transform().position();
  moveVirusTo(centre + Vec3{1.2f, 0, 0});
  step();  // lands, then the first orbit step in the same frame
  // Ten orbit steps in all, at 90 * 0.02 = 1.8 degrees each, make the 18 degrees checked below.
  step(9);

  const Vec3 offset = virus->transform().position() - centre;
  EXPECT_NEAR(glm::length(offset), 4.0f, 1e-4f);
  EXPECT_NEAR(offset.y, 0.0f, 1e-4f);
  // A positive turn about y carries +x towards -z.
  EXPECT_NEAR(std::atan2(-offset.z, offset.x) * 180.0f / 3.14159265f, 18.0f, 1e-2f);
  expectNear(virus->transform().forward(), engine::axisAngleDegrees({0, 1, 0}, 18) * Vec3{0, 0, 1});
}

TEST_F(ContactRulesTest, AVirusOnTheOrbitCentreStaysThereAndTurnsInPlace) {
  // Exactly on the centre, and nearer to it than the shortest direction (0.00001).
  for (const float offset : {0.0f, 5e-6f}) {
    SCOPED_TRACE(offset);
    Person person;
    build([&](engine::World& w) { person = addPerson(w, {20, 0, 0}); });
    player->speed = 90;
    setFlight();
    const Vec3 centre = person.o->transform().position();
    rig->transform().setPosition(centre + Vec3{0, 0, offset});
    step(5);

    ASSERT_EQ(flag(keys::kLevitar), 1);
    const Vec3 at = virus->transform().position();
    // A zero-length offset has no direction; normalising it would divide by zero and spread NaN
    // through the position.
    ASSERT_FALSE(std::isnan(at.x) || std::isnan(at.y) || std::isnan(at.z));
    expectNear(at, centre, 1e-3f);
    // Five steps of 1.8 degrees make 9: the turn goes on even with no radius to move along.
    expectNear(virus->transform().forward(), engine::axisAngleDegrees({0, 1, 0}, 9) * Vec3{0, 0, 1});
  }
}

TEST_F(ContactRulesTest, InFlightTheVirusSpinsAboutMinusZInPlace) {
  build();
  player->speedVirus = 90;
  setFlight();
  const Vec3 at = virus->transform().position();
  step(10);

  expectNear(virus->transform().position(), at, 1e-6f);
  // speedVirus is in degrees per second: 10 steps * 0.02 s * 90 = 18 degrees.
  expectNear(virus->transform().up(), engine::axisAngleDegrees({0, 0, -1}, 18) * Vec3{0, 1, 0});
  EXPECT_GT(virus->transform().up().x, 0.0f);  // a turn about -z carries +y towards +x

  prefs.setInt(keys::kTiro, 0);
  const engine::Quat still = virus->transform().rotation();
  step(10);
  // An exact comparison: with Tiro at 0 the rotation must stay untouched, not just change little.
  EXPECT_EQ(virus->transform().rotation(), still);
}

}  // namespace
}  // namespace game::testing
