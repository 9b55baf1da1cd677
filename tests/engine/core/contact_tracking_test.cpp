// The physics world only looks again at colliders that changed since the last step. These are
// the changes a naive dirty list would miss: a move of an ancestor, an ancestor hidden and shown
// again (and moved while hidden), a collider enabled or added in a callback, an object destroyed
// before the step ends, a collider moved into or out of a body, a body appearing above colliders,
// a shape resized. Each is checked against the contacts a full pass would find.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "engine/physics/aabb.h"
#include "engine/physics/collider.h"
#include "engine/physics/overlap.h"
#include "engine/physics/physics_world.h"
#include "recorder.h"
#include "tests/support/world_fixture.h"

namespace engine::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

/// Runs a callback when its object's collider begins touching something.
class OnBegin : public Behaviour {
 public:
  explicit OnBegin(std::function<void(SceneObject& other)> call) : call_(std::move(call)) {}

 protected:
  void onTriggerBegin(SceneObject& other) override { call_(other); }

 private:
  std::function<void(SceneObject&)> call_;
};

// A virus-like body at rest at the origin (a trigger of radius 0.5) and things brought to it.
// Frames are one physics step long.
class ContactTrackingTest : public WorldFixture {
 protected:
  SceneObject* virus = nullptr;

  void step(int count = 1) { frames(count, 0.02); }

  void build(std::function<void(World&)> more = {}) {
    startScene("tracking", [this, more](World& w) {
      virus = &w.createObject("virus");
      virus->add<Body>();
      virus->add<SphereCollider>(SphereColliderDef{.radius = 0.5f, .trigger = true});
      virus->add<Recorder>(timeline, "virus").recordTicks = false;
      if (more) more(w);
    });
  }
  /// The scene of build() with a zone two levels down: grand { parent { zone } }, the
  /// grandparent at `grandAt`.
  struct NestedZone {
    SceneObject* grand = nullptr;
    SceneObject* parent = nullptr;
  };
  NestedZone buildNestedZone(Vec3 grandAt) {
    NestedZone nested;
    build([&](World& w) {
      nested.grand = &w.createObject("grand");
      nested.grand->transform().setPosition(grandAt);
      nested.parent = &nested.grand->createChild("parent");
      addZone(w, nested.parent, "zone", {0, 0, 0});
    });
    return nested;
  }
  /// A 2×2×2 trigger box with a recorder, as the last child of `parent` (or at the root).
  SceneObject& addZone(World& w, SceneObject* parent, const std::string& name, Vec3 localPosition) {
    SceneObject& o = parent ? parent->createChild(name) : w.createObject(name);
    o.transform().setLocalPosition(localPosition);
    o.add<BoxCollider>(BoxColliderDef{.size = {2, 2, 2}, .trigger = true});
    o.add<Recorder>(timeline, name).recordTicks = false;
    return o;
  }
  std::vector<std::string> contacts() const { return timeline.contacts(); }
  /// What the virus heard, leaving out continues.
  std::vector<std::string> virusChanges() const {
    std::vector<std::string> out;
    for (const auto& e : contacts()) {
      if (e.ends_with(" virus") && !e.starts_with("continue ")) out.push_back(e);
    }
    return out;
  }
  std::size_t pairCount() { return world.physics().overlappingPairs().size(); }
};

TEST_F(ContactTrackingTest, AMoveOfAGrandparentCarriesTheColliderBelowIt) {
  SceneObject* grand = buildNestedZone({10, 0, 0}).grand;
  step(2);
  EXPECT_THAT(contacts(), IsEmpty());
  grand->transform().setPosition({0, 0, 0});
  step();
  EXPECT_THAT(virusChanges(), ElementsAre("begin zone virus"));
  timeline.clear();
  grand->transform().setPosition({10, 0, 0});
  step();
  EXPECT_THAT(virusChanges(), ElementsAre("end zone virus"));
}

TEST_F(ContactTrackingTest, SeveralUnreadMovesBeforeAStepEndAtTheLastPlace) {
  const auto [grand, parent] = buildNestedZone({10, 0, 0});
  step();
  // The first move leaves the zone unread; the later ones send no new notice and must still count.
  grand->transform().setPosition({20, 0, 0});
  parent->transform().setLocalPosition({-5, 0, 0});
  grand->transform().setPosition({5, 0, 0});
  step();
  EXPECT_THAT(virusChanges(), ElementsAre("begin zone virus"));
  timeline.clear();
  // Someone reads the zone between two moves: the second move is told again.
  grand->transform().setPosition({30, 0, 0});
  EXPECT_NEAR(parent->findChild("zone")->transform().position().x, 25.0f, 1e-5f);
  grand->transform().setPosition({5.5f, 0, 0});
  step();
  EXPECT_THAT(virusChanges(), IsEmpty());  // still inside: x 0.5 ± 1 holds the origin
  grand->transform().setPosition({30, 0, 0});
  step();
  EXPECT_THAT(virusChanges(), ElementsAre("end zone virus"));
}

TEST_F(ContactTrackingTest, AReadOfOnlyTheParentLeavesTheColliderToldOfTheNextMove) {
  const auto [grand, parent] = buildNestedZone({10, 0, 0});
  step();
  grand->transform().setPosition({20, 0, 0});
  (void)parent->transform().position();  // the parent is read again, the zone is not
  grand->transform().setPosition({0, 0, 0});
  step();
  EXPECT_THAT(virusChanges(), ElementsAre("begin zone virus"));
}

TEST_F(ContactTrackingTest, AHiddenAncestorDropsThePairsAndShowingItAgainFindsTheColliderWhereItIsNow) {
  const auto [grand, parent] = buildNestedZone({0, 0, 0});
  step();
  EXPECT_THAT(virusChanges(), ElementsAre("begin zone virus"));
  timeline.clear();
  parent->setActive(false);
  step();
  EXPECT_THAT(contacts(), IsEmpty());  // no end: the pair just goes
  EXPECT_EQ(pairCount(), 0u);
  // Moved twice while hidden (the zone is not read in between), then shown far away: nothing.
  grand->transform().setPosition({3, 0, 0});
  step();
  grand->transform().setPosition({40, 0, 0});
  step();
  parent->setActive(true);
  step();
  EXPECT_THAT(contacts(), IsEmpty());
  // Hidden again, brought back over the virus, shown: a new begin.
  parent->setActive(false);
  step();
  grand->transform().setPosition({0.5f, 0, 0});
  parent->setActive(true);
  step();
  EXPECT_THAT(virusChanges(), ElementsAre("begin zone virus"));
}

TEST_F(ContactTrackingTest, ADisabledColliderMovedWhileDisabledIsFoundWhereItIsWhenEnabled) {
  SceneObject* zone = nullptr;
  build([&](World& w) {
    zone = &addZone(w, nullptr, "zone", {0, 0, 0});
    zone->require<BoxCollider>().setEnabled(false);
  });
  step();
  zone->transform().setPosition({0.5f, 0, 0});
  step();
  zone->transform().setPosition({0.8f, 0, 0});
  zone->require<BoxCollider>().setEnabled(true);
  step();
  EXPECT_THAT(virusChanges(), ElementsAre("begin zone virus"));
}

TEST_F(ContactTrackingTest, AColliderEnabledInACallbackTakesPartFromTheNextStep) {
  SceneObject* late = nullptr;
  build([&](World& w) {
    late = &addZone(w, nullptr, "late", {0, 0, 0.5f});
    late->require<BoxCollider>().setEnabled(false);
    SceneObject& trip = addZone(w, nullptr, "trip", {5, 0, 0});
    trip.add<OnBegin>([&late](SceneObject&) { late->require<BoxCollider>().setEnabled(true); });
  });
  step();
  EXPECT_THAT(virusChanges(), IsEmpty());
  virus->transform().setPosition({4.5f, 0, 0});  // into the trip zone
  step();
  EXPECT_THAT(virusChanges(), ElementsAre("begin trip virus"));
  timeline.clear();
  virus->transform().setPosition({0, 0, 0});  // out of the trip, into the late zone, now enabled
  step();
  EXPECT_THAT(virusChanges(), ElementsAre("end trip virus", "begin late virus"));
}

TEST_F(ContactTrackingTest, AColliderAddedInACallbackTakesPartFromTheNextStep) {
  SceneObject* plain = nullptr;
  build([&](World& w) {
    plain = &w.createObject("plain");
    plain->transform().setPosition({0, 0.5f, 0});
    plain->add<Recorder>(timeline, "plain").recordTicks = false;
    SceneObject& trip = addZone(w, nullptr, "trip", {0, 0, 0});
    trip.add<OnBegin>([&plain](SceneObject&) {
      plain->add<SphereCollider>(SphereColliderDef{.radius = 1, .trigger = true});
    });
  });
  step();
  EXPECT_THAT(virusChanges(), ElementsAre("begin trip virus"));
  timeline.clear();
  step();
  EXPECT_THAT(virusChanges(), ElementsAre("begin plain virus"));
}

TEST_F(ContactTrackingTest, AnObjectWaitingToBeDestroyedIsLeftOutOfAStepRunBeforeItGoes) {
  SceneObject* grand = nullptr;
  build([&](World& w) {
    grand = &w.createObject("grand");
    addZone(w, &grand->createChild("parent"), "zone", {0, 0, 0});
    addZone(w, nullptr, "other", {0, 0.5f, 0});
  });
  step();
  EXPECT_EQ(pairCount(), 2u);
  timeline.clear();
  world.destroy(*grand);  // the zone two levels down waits with it
  world.physics().step();  // a step before the world ends its step and destroys
  EXPECT_EQ(pairCount(), 1u);
  EXPECT_THAT(contacts(), Not(Contains("end zone virus")));
  EXPECT_THAT(contacts(), Not(Contains("continue zone virus")));
  step();
  EXPECT_EQ(world.physics().colliderCount(), 2u);
  EXPECT_EQ(pairCount(), 1u);
}

TEST_F(ContactTrackingTest, AnObjectDestroyedInACallbackHearsTheRestOfItsStepThenGoesWithoutAnEnd) {
  SceneObject* second = nullptr;
  build([&](World& w) {
    SceneObject& first = addZone(w, nullptr, "first", {0, 0, 0});
    second = &addZone(w, nullptr, "second", {0, 0.5f, 0});
    first.add<OnBegin>([this, &second](SceneObject&) { world.destroy(*second); });
  });
  step();
  EXPECT_THAT(virusChanges(), ElementsAre("begin first virus", "begin second virus"));
  timeline.clear();
  step();
  EXPECT_THAT(virusChanges(), IsEmpty());
  EXPECT_EQ(world.physics().colliderCount(), 2u);
  EXPECT_EQ(pairCount(), 1u);
}

TEST_F(ContactTrackingTest, AColliderReparentedIntoTheBodyJoinsItAndOutOfItLeavesIt) {
  SceneObject* shell = nullptr;
  SceneObject* post = nullptr;
  build([&](World& w) {
    shell = &addZone(w, nullptr, "shell", {0, 0, 0});
    post = &addZone(w, nullptr, "post", {1.8f, 0, 0});  // overlaps the shell, not the virus
  });
  step();
  EXPECT_THAT(virusChanges(), ElementsAre("begin shell virus"));
  EXPECT_EQ(pairCount(), 1u);  // static shell and post never pair
  timeline.clear();

  shell->setParent(virus, true);  // now one of the body's colliders
  step();
  EXPECT_THAT(contacts(), Contains("end shell virus"));  // the body's own colliders never touch
  EXPECT_THAT(contacts(), Contains("begin shell post"));
  EXPECT_EQ(pairCount(), 1u);
  timeline.clear();

  shell->setParent(nullptr, true);  // static again, where it is
  step();
  EXPECT_THAT(contacts(), Contains("begin shell virus"));
  EXPECT_THAT(contacts(), Contains("end shell post"));
  EXPECT_EQ(pairCount(), 1u);
}

TEST_F(ContactTrackingTest, AnAncestorMovedIntoTheBodyTakesTheCollidersBelowItAlong) {
  SceneObject* cart = nullptr;
  build([&](World& w) {
    cart = &w.createObject("cart");
    cart->transform().setPosition({20, 0, 0});
    addZone(w, &cart->createChild("deck"), "load", {0, 0, 0});
    addZone(w, nullptr, "gate", {20, 0.5f, 0});  // static, touching the load
  });
  step();
  EXPECT_THAT(contacts(), IsEmpty());
  cart->setParent(virus, true);  // stays at x 20, but now carried by the body
  step();
  EXPECT_THAT(contacts(), Contains("begin gate load"));
  EXPECT_THAT(contacts(), Contains("begin gate virus"));  // the body hears its colliders' contacts
}

TEST_F(ContactTrackingTest, ABodyAddedAboveStaticCollidersMakesThemMove) {
  SceneObject* cart = nullptr;
  build([&](World& w) {
    cart = &w.createObject("cart");
    cart->transform().setPosition({20, 0, 0});
    addZone(w, &cart->createChild("deck"), "load", {0, 0, 0});
    addZone(w, nullptr, "gate", {20, 0.5f, 0});
  });
  step();
  EXPECT_THAT(contacts(), IsEmpty());
  cart->add<Body>();
  step();
  EXPECT_THAT(contacts(), Contains("begin gate load"));
}

TEST_F(ContactTrackingTest, AShapeThatGrowsOrShiftsIsSeenWithoutAMove) {
  SceneObject* ball = nullptr;
  SceneObject* box = nullptr;
  build([&](World& w) {
    ball = &w.createObject("ball");
    ball->transform().setPosition({0, 3, 0});
    ball->add<SphereCollider>(SphereColliderDef{.radius = 1, .trigger = true});
    ball->add<Recorder>(timeline, "ball").recordTicks = false;
    box = &addZone(w, nullptr, "box", {0, -5, 0});
  });
  step();
  EXPECT_THAT(contacts(), IsEmpty());
  ball->require<SphereCollider>().setRadius(3);
  step();
  EXPECT_THAT(virusChanges(), ElementsAre("begin ball virus"));
  timeline.clear();
  box->require<BoxCollider>().setCenter({0, 4.5f, 0});
  step();
  EXPECT_THAT(virusChanges(), ElementsAre("begin box virus"));
  timeline.clear();
  box->require<BoxCollider>().setSize({1, 1, 1});
  box->require<BoxCollider>().setCenter({0, 3, 0});  // y -2.5..-1.5: clear of the virus
  step();
  EXPECT_THAT(virusChanges(), ElementsAre("end box virus"));
}

TEST_F(ContactTrackingTest, OnlyCollidersThatChangedAreLookedAtAgain) {
  SceneObject* row = nullptr;
  build([&](World& w) {
    for (int i = 0; i < 200; ++i) addZone(w, nullptr, "seat" + std::to_string(i), {10.0f + 3.0f * static_cast<float>(i), 0, 20});
    row = &w.createObject("row");
    for (int i = 0; i < 5; ++i) addZone(w, &row->createChild("slot"), "pole" + std::to_string(i), {3.0f * static_cast<float>(i), 0, 40});
  });
  step(2);
  EXPECT_EQ(world.physics().colliderCount(), 206u);
  EXPECT_EQ(world.physics().lastStepSyncCount(), 0u);  // nothing changed
  row->transform().setPosition({1, 0, 0});
  step();
  EXPECT_EQ(world.physics().lastStepSyncCount(), 5u);  // the row's five, not the other 201
  step();
  EXPECT_EQ(world.physics().lastStepSyncCount(), 0u);
  row->child(2)->setActive(false);
  step();
  EXPECT_EQ(world.physics().lastStepSyncCount(), 1u);
}

// --- a random scene changed at random, against a full pass over every collider ---------------

/// A collider's behaviour that, now and then, changes the scene from inside a contact callback.
class Meddler : public Behaviour {
 public:
  explicit Meddler(std::function<void()> meddle) : meddle_(std::move(meddle)) {}

 protected:
  void onTriggerBegin(SceneObject&) override { meddle_(); }
  void onSolidBegin(SceneObject&) override { meddle_(); }

 private:
  std::function<void()> meddle_;
};

class ContactTrackingRandomTest : public WorldFixture, public ::testing::WithParamInterface<unsigned> {
 protected:
  std::mt19937 random{GetParam()};
  std::vector<ObjectHandle> objects;
  bool meddled = false;
  int bodies = 0;

  float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); }
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
  bool chance(double p) { return std::bernoulli_distribution(p)(random); }
  Vec3 place(float spread) { return {uniform(-spread, spread), uniform(-spread, spread), uniform(-spread, spread)}; }

  SceneObject* anyObject() {
    std::vector<SceneObject*> alive;
    for (const ObjectHandle& h : objects) {
      if (h && !h->destroyPending()) alive.push_back(h.get());
    }
    return alive.empty() ? nullptr : alive[static_cast<std::size_t>(below(static_cast<int>(alive.size())))];
  }
  std::vector<Collider*> colliders() {
    std::vector<Collider*> out;
    world.forEachObject([&out](SceneObject& o) {
      for (const auto& c : o.components()) {
        if (auto* collider = dynamic_cast<Collider*>(c.get())) out.push_back(collider);
      }
    });
    return out;
  }
  Collider* anyCollider() {
    const std::vector<Collider*> all = colliders();
    return all.empty() ? nullptr : all[static_cast<std::size_t>(below(static_cast<int>(all.size())))];
  }

  void addCollider(SceneObject& o) {
    const bool trigger = chance(0.6);
    switch (below(3)) {
      case 0: o.add<SphereCollider>(SphereColliderDef{.center = place(0.5f), .radius = uniform(0.3f, 2), .trigger = trigger}); break;
      case 1:
        o.add<BoxCollider>(BoxColliderDef{.center = place(0.5f), .size = {uniform(0.5f, 3), uniform(0.5f, 3), uniform(0.5f, 3)}, .trigger = trigger});
        break;
      default:
        o.add<CapsuleCollider>(CapsuleColliderDef{.center = place(0.5f), .radius = uniform(0.3f, 1), .height = uniform(1, 4),
                                                  .direction = static_cast<Axis>(below(3)), .trigger = trigger});
        break;
    }
    if (chance(0.15)) o.add<Meddler>([this] { meddle(); });
  }
  SceneObject& addObject(World& w) {
    SceneObject* parent = objects.empty() || chance(0.3) ? nullptr : anyObject();
    SceneObject& o = parent ? parent->createChild("o") : w.createObject("o");
    o.transform().setLocalPosition(place(parent ? 3.0f : 8.0f));
    o.transform().setLocalRotation(eulerDegrees(uniform(0, 360), uniform(0, 360), uniform(0, 360)));
    objects.push_back(o.handle());
    return o;
  }
  void build() {
    startScene("random", [this](World& w) {
      for (int i = 0; i < 40; ++i) {
        SceneObject& o = addObject(w);
        if (chance(0.7)) addCollider(o);
        if (bodies < 4 && chance(0.12)) {
          o.add<Body>();
          ++bodies;
        }
      }
    });
  }

  /// One random change; `inCallback` leaves out what only the test itself may do.
  void change(bool inCallback) {
    SceneObject* o = anyObject();
    if (!o) return;
    switch (below(11)) {
      case 0:
      case 1: o->transform().setLocalPosition(o->transform().localPosition() + place(1.5f)); break;
      case 2: o->transform().rotate({0, 1, 0}, uniform(-90, 90)); break;
      case 3: o->transform().setLocalScale(Vec3{uniform(0.5f, 1.5f)}); break;
      case 4: o->setActive(!o->activeSelf()); break;
      case 5:
        if (Collider* c = anyCollider()) c->setEnabled(!c->enabled());
        break;
      case 6: o->setParent(chance(0.2) ? nullptr : anyObject(), chance(0.5)); break;
      case 7:
        if (chance(0.5)) {
          addCollider(*o);
        } else if (bodies < 6 && !o->get<Body>()) {
          o->add<Body>();
          ++bodies;
        }
        break;
      case 8:
        if (!inCallback && chance(0.3)) world.destroy(*o);
        break;
      case 9:
        if (auto* sphere = o->get<SphereCollider>()) {
          sphere->setRadius(uniform(0.3f, 2.5f));
        } else if (auto* box = o->get<BoxCollider>()) {
          box->setSize({uniform(0.5f, 3), uniform(0.5f, 3), uniform(0.5f, 3)});
        } else if (auto* collider = o->get<Collider>()) {
          collider->setCenter(place(1));
        }
        break;
      default: (void)o->transform().position(); break;  // a read between changes
    }
  }
  void meddle() {
    if (!chance(0.3)) return;
    meddled = true;
    change(true);
  }

  /// Every pair a full pass over the scene finds, the way the physics world defines them.
  std::vector<IdPair> fullPass() {
    struct Live {
      std::uint32_t id;
      Shape shape;
      const SceneObject* body;
    };
    std::vector<Live> live;
    for (Collider* c : colliders()) {
      if (c->id() == 0 || !c->isActiveAndEnabled() || c->object().destroyPending()) continue;
      const SceneObject* body = nullptr;
      for (const SceneObject* a = &c->object(); a && !body; a = a->parent()) {
        if (a->get<Body>()) body = a;
      }
      live.push_back({c->id(), c->worldShape(), body});
    }
    std::vector<IdPair> pairs;
    for (std::size_t i = 0; i < live.size(); ++i) {
      for (std::size_t j = i + 1; j < live.size(); ++j) {
        const Live& a = live[i];
        const Live& b = live[j];
        if (!a.body && !b.body) continue;
        if (a.body == b.body) continue;
        if (overlaps(boundsOf(a.shape), boundsOf(b.shape)) && overlaps(a.shape, b.shape)) {
          pairs.push_back(makeIdPair(a.id, b.id));
        }
      }
    }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
  }
};

TEST_P(ContactTrackingRandomTest, MatchesAFullPassAfterEveryStep) {
  build();
  int checked = 0;
  for (int s = 0; s < 160; ++s) {
    const int changes = below(4);
    for (int k = 0; k < changes; ++k) change(false);
    meddled = false;
    if (chance(0.15)) {
      world.physics().step();  // before the world's own step ends: destructions still wait
    } else {
      frames(1, 0.02);
    }
    if (meddled || chance(0.3)) continue;  // a callback changed the scene after the contacts
    ASSERT_EQ(world.physics().overlappingPairs(), fullPass()) << "seed " << GetParam() << ", step " << s;
    ++checked;
  }
  EXPECT_GT(checked, 40);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ContactTrackingRandomTest, ::testing::Range(1u, 41u));

}  // namespace
}  // namespace engine::testing
