// The skin carousel: its ring, the two routines of a switch and their waits, the availability
// outcome once the new skin has arrived, unlocking, and Play pressed during a switch.

#include <string>
#include <vector>

#include "content/menu/skin_animation.h"
#include "content/virus/skins.h"
#include "engine/core/scene_object.h"
#include "game/state/pref_keys.h"
#include "tests/game/menu/menu_fixture.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;

class CarouselTest : public MenuSceneTest {
 protected:
  /// Taps an arrow and lets the switch finish.
  void step(const char* arrow) {
    tap(arrow);
    // Runs a little past the arrival, because the arrows stay hidden during a switch and the next
    // tap needs them back.
    runFor(controlMenu::kArriveSeconds + 0.04);
  }
  // True only when both arrows show, so tests that need both gone check them one by one.
  bool arrowsShown() { return shown("butonDerecha") && shown("butonIzquierda"); }
};

TEST_F(CarouselTest, NextAndPreviousGoRoundTheRing) {
  start();
  std::vector<std::string> labels;
  std::vector<std::string> names;
  for (int i = 0; i < 8; ++i) {
    step("butonDerecha");
    labels.push_back(text("seleccionado"));
    names.push_back(menu().bicho()->name());
  }
  EXPECT_THAT(labels, ElementsAre("2/8", "3/8", "4/8", "5/8", "6/8", "7/8", "8/8", "1/8"));
  EXPECT_EQ(names.back(), content::skinName(0));
  // Entry 2 was recorded after the third tap, so it holds skin 3, whose label is 4/8: labels count
  // from one, skins from zero.
  EXPECT_EQ(names[2], content::skinName(3));
  step("butonIzquierda");
  EXPECT_EQ(text("seleccionado"), "8/8");
  EXPECT_EQ(menu().bicho()->name(), content::skinName(7));
  step("butonIzquierda");
  EXPECT_EQ(text("seleccionado"), "7/8");
  // Skin 6 has now been shown twice, once on the way forward and once on the way back, so a copy
  // left over from the first visit would make this count 2.
  std::size_t copies = 0;
  for (const auto& root : world.roots()) copies += root->name() == content::skinName(6) ? 1 : 0;
  EXPECT_EQ(copies, 1u) << "every leaving copy has been destroyed";
}

// One step past either end wraps to the other end, and an index inside the ring comes back
// unchanged.
TEST_F(CarouselTest, mostrarBichoFoldsTheEndsOfTheRing) {
  start();
  EXPECT_EQ(menu().mostrarBicho(-1), 7);
  EXPECT_EQ(menu().mostrarBicho(8), 0);
  EXPECT_EQ(menu().mostrarBicho(0), 0);
  EXPECT_EQ(menu().mostrarBicho(7), 7);
  EXPECT_EQ(menu().mostrarBicho(3), 3);
}

// One arrow with the animator states it should give the old and the new copy. The two move the
// same way: with the right arrow the old skin leaves to the left while the new one comes in from
// the right.
struct SwitchCase {
  const char* arrow;
  const char* leaving;
  const char* arriving;
  const char* label;
};

class SwitchTest : public CarouselTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchTest, TheOldSkinGoesAfterOneSecondAndTheNewOneSettlesAfterOnePointThree) {
  const SwitchCase& c = GetParam();
  start();
  // The handle turns false once its object is destroyed, which is how the test sees the end of the
  // old copy.
  const engine::ObjectHandle old = menu().bicho();
  tap(c.arrow);

  EXPECT_EQ(text("seleccionado"), c.label);
  EXPECT_FALSE(shown("butonDerecha"));
  EXPECT_FALSE(shown("butonIzquierda"));
  EXPECT_THAT(timeline.entries, ElementsAre("sound soGiro 1"));
  ASSERT_TRUE(old);
  EXPECT_EQ(old->require<engine::Animator>().currentState(), c.leaving);
  const ShownSkin arriving = shownSkin(menu());
  // Two copies exist at this moment: the menu already points to the new one while the old one is
  // still playing its leaving state.
  ASSERT_NE(arriving.copy, old.get());
  EXPECT_EQ(arriving.state, c.arriving);
  EXPECT_TRUE(arriving.lockShown);  // skin 1 or 7 is out of a fresh player's reach
  // The lock is up from the start, but the message and the unlock button wait for the arrival; the
  // message is expected at the end of this test.
  EXPECT_FALSE(shown("noDisponible"));
  EXPECT_FALSE(shown("btnUnlock"));

  // The runs stop just before and just after each deadline: 0.04 short of kLeaveSeconds, 0.04 past
  // it, then 0.04 short of kArriveSeconds and 0.04 past that.
  runFor(controlMenu::kLeaveSeconds - 0.04);
  EXPECT_TRUE(old);
  runFor(0.08);
  EXPECT_FALSE(old) << "destroyed one second after the press";
  EXPECT_FALSE(arrowsShown());

  runFor(controlMenu::kArriveSeconds - controlMenu::kLeaveSeconds - 0.08);
  EXPECT_FALSE(arrowsShown());
  EXPECT_EQ(shownSkin(menu()).state, c.arriving);
  runFor(0.08);
  EXPECT_TRUE(arrowsShown());
  EXPECT_EQ(shownSkin(menu()).state, content::kSkinSettleState);
  EXPECT_TRUE(shown("noDisponible"));
  EXPECT_FALSE(shown("btnUnlock"));
}

INSTANTIATE_TEST_SUITE_P(Arrows, SwitchTest,
                         ::testing::Values(SwitchCase{"butonDerecha", content::kSkinLeaveLeftState,
                                                      content::kSkinArriveRightState, "2/8"},
                                           SwitchCase{"butonIzquierda", content::kSkinLeaveRightState,
                                                      content::kSkinArriveLeftState, "8/8"}),
                         [](const auto& tested) { return std::string(tested.param.arrow); });

struct ArrivalCase {
  const char* name;
  std::int32_t stars;
  std::int32_t unlockKey;
  bool unlockShown;
  bool messageShown;
  bool lockShown;
};

class ArrivalTest : public CarouselTest, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(ArrivalTest, TheArrivedSkinShowsItsAvailability) {
  const ArrivalCase& c = GetParam();
  prefs.setInt(keys::kTotalEstrellas, c.stars);
  prefs.setInt(keys::bichoComprado(1), c.unlockKey);
  start();
  step("butonDerecha");  // skin 1, price 6
  EXPECT_EQ(shown("btnUnlock"), c.unlockShown);
  EXPECT_EQ(shown("noDisponible"), c.messageShown);
  if (c.messageShown) {
    EXPECT_EQ(text("noDisponible"), "You need 6");
  }
  EXPECT_EQ(shownSkin(menu()).lockShown, c.lockShown);
}

// Skin 1 costs 6. With 5 stars the key of 1 does not help, because stars are tested first. With 6
// stars and key 0 the unlock button comes up and the lock stays; only stars and key together
// remove the lock.
INSTANTIATE_TEST_SUITE_P(States, ArrivalTest,
                         ::testing::Values(ArrivalCase{"TooFewStars", 5, 1, false, true, true},
                                           ArrivalCase{"Unlockable", 6, 0, true, false, true},
                                           ArrivalCase{"Usable", 6, 1, false, false, false}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(CarouselTest, AUsableSkinLosesItsLockAtOnceAndASwitchHidesAShownMessage) {
  // Opens the menu on skin 2, which costs 12, so with 6 stars Play is refused and brings up the
  // message that the switch must hide.
  prefs.setInt(keys::kGuardarBicho, 2);
  prefs.setInt(keys::kTotalEstrellas, 6);
  prefs.setInt(keys::bichoComprado(1), 1);
  start();
  tap("butonPlay");
  ASSERT_TRUE(shown("noDisponible"));
  tap("butonIzquierda");
  EXPECT_FALSE(shown("noDisponible"));
  // Read straight after the tap, with no wait for the arrival: a usable skin must not come in with
  // its lock on.
  EXPECT_FALSE(shownSkin(menu()).lockShown);
}

TEST_F(CarouselTest, UnlockingOpensTheSkinWithoutSpendingStars) {
  prefs.setInt(keys::kTotalEstrellas, 12);
  start();
  step("butonDerecha");
  step("butonDerecha");  // skin 2, price 12
  ASSERT_TRUE(shown("btnUnlock"));
  // Drops the entries of the two switches, so the exact list below holds just what the unlock tap
  // causes.
  timeline.clear();
  tap("btnUnlock");
  EXPECT_THAT(timeline.entries, ElementsAre("pulse", "sound soBoom 1", "bichoComprado2=1"));
  ShownSkin skin = shownSkin(menu());
  EXPECT_FALSE(skin.lockShown);
  EXPECT_TRUE(skin.burstShown);
  EXPECT_FALSE(shown("btnUnlock"));
  // The price is a threshold, not a cost: 12 stars open the skin priced 12 and the total is still
  // 12 afterwards.
  EXPECT_EQ(prefs.getInt(keys::kTotalEstrellas), 12);
  EXPECT_EQ(text("estrellasActuals"), "12");

  timeline.clear();
  tap("butonPlay");
  EXPECT_THAT(timeline.entries, ElementsAre("pulse", "sound soBoton 0.5", "Bicho=2", "GuardarBicho=2"));
  EXPECT_TRUE(shown("fondoMapa"));
}

TEST_F(CarouselTest, AnUnlockedCopyIsDestroyedOneSecondAfterSwitchingAway) {
  prefs.setInt(keys::kTotalEstrellas, 6);
  start();
  step("butonDerecha");
  tap("btnUnlock");
  const engine::ObjectHandle unlocked = menu().bicho();
  tap("butonDerecha");
  runFor(controlMenu::kLeaveSeconds + 0.04);
  EXPECT_FALSE(unlocked);
  // The unlock lives in the preferences, so it remains after the copy it was made on is gone.
  EXPECT_EQ(prefs.getInt(keys::bichoComprado(1)), 1);
}

TEST_F(CarouselTest, WithASingleSkinBothArrowsMakeAFreshCopyOfIt) {
  // Both lists are indexed by skin and must be cut to the same length.
  start([](controlMenu& m) {
    m.bichos.resize(1);
    m.precio.resize(1);
  });
  EXPECT_EQ(text("seleccionado"), "1/1");
  const engine::ObjectHandle first = menu().bicho();
  step("butonDerecha");
  EXPECT_EQ(text("seleccionado"), "1/1");
  // In a ring of one, the next skin is the same skin, yet the switch still builds a new copy and
  // destroys the old one, as the dead handle shows.
  EXPECT_FALSE(first);
  const engine::ObjectHandle second = menu().bicho();
  ASSERT_TRUE(second);
  EXPECT_EQ(second->name(), content::skinName(0));
  step("butonIzquierda");
  EXPECT_FALSE(second);
  EXPECT_TRUE(menu().bicho());
}

TEST_F(CarouselTest, PlayPressedDuringASwitchIsTakenWhenTheNewSkinHasArrived) {
  prefs.setInt(keys::kTotalEstrellas, 10);
  prefs.setInt(keys::bichoComprado(1), 1);
  start();
  stampTimeline(true);
  tap("butonDerecha");
  const double switched = now();
  runFor(0.5);
  // Pressed half a second into the switch: the title screen must stay and no banner may appear
  // yet.
  tap("butonPlay");
  EXPECT_TRUE(shown("butonPlay"));
  EXPECT_EQ(liveBanners(), 0u);
  runFor(controlMenu::kArriveSeconds);
  EXPECT_TRUE(shown("fondoMapa"));
  EXPECT_FALSE(shown("butonDerecha")) << "the arrows left with the title screen";
  EXPECT_FALSE(shown("butonIzquierda"));
  EXPECT_EQ(liveBanners(), 1u);
  EXPECT_EQ(prefs.getInt(keys::kBicho), 1);
  // One entry from the switch, its sound, and four from Play: the pulse, the button sound and the
  // two skin keys.
  ASSERT_EQ(timeline.entries.size(), 5u);
  EXPECT_THAT(timeline.entries[1], ::testing::EndsWith(" pulse"));
  // std::stod reads the time stamp at the front of the entry and stops at the space. The time is
  // measured from the arrow tap, not from Play, so the held press must take effect at the arrival,
  // within one frame.
  EXPECT_NEAR(std::stod(timeline.entries[1]) - switched, controlMenu::kArriveSeconds, kFrame + 1e-6);
}

}  // namespace
}  // namespace game::testing
