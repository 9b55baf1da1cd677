// The visible answer to a press on something locked: the pressed widget (or the missing-stars
// message) shakes and flashes and settles back where it was, a hint says what opens it and goes
// after a while, and the press is heard and felt exactly as before, nothing more.

#include <functional>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/menu/LockedAnswer.h"
#include "game/state/pref_keys.h"
#include "tests/game/menu/menu_fixture.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;

// One press on a locked thing: the store to start from, the taps that lead there and what must
// answer. `progress` runs before start(), so the menu is built from the values it writes.
struct LockedCase {
  const char* name;
  std::function<void(engine::MemoryPrefStore&)> progress;
  // Must not be empty, since the test calls back() on it; with a single entry no tap comes before
  // the locked press.
  std::vector<const char*> way;  ///< taps before the locked press, which is the last
  const char* shaken;            ///< the widget that answers
  const char* hint;              ///< the hint label, or nullptr
  // Compared only when `hint` is set, so a case without a hint leaves it empty.
  const char* hintText;
};

// googletest finds this by argument-dependent lookup and prints a failing case by its name instead
// of dumping the struct's bytes.
void PrintTo(const LockedCase& c, std::ostream* os) {
  *os << c.name;
}

class LockedAnswerTest : public MenuSceneTest, public ::testing::WithParamInterface<LockedCase> {};

TEST_P(LockedAnswerTest, ShakesFlashesAndHintsThenSettlesWithTheRefusalUnchanged) {
  const LockedCase& c = GetParam();
  c.progress(prefs);
  start();
  for (std::size_t i = 0; i + 1 < c.way.size(); ++i) tap(c.way[i]);
  // Looked up before the press, while the widget may still be hidden: "noDisponible" and
  // "btnUnlock" are not on the title screen until Play is refused. The lookup by name therefore
  // has to reach hidden objects too.
  engine::SceneObject& shaken = *world.findByName(c.shaken);
  const engine::Vec3 rest = shaken.transform().localPosition();
  // Null for a widget without an Image, in which case the colour checks are skipped. The pointer
  // is kept as well as the colour, so the later checks read the live value.
  const auto* look = shaken.get<engine::Image>();
  const engine::Colour restColour = look ? look->colour : engine::Colour{};
  // Drops what the taps on the way recorded, such as the pulse and sound of an accepted Play.
  timeline.clear();

  tap(c.way.back());
  EXPECT_THAT(timeline.entries, ElementsAre("refusal", "sound soBotoBloqueado 1"))
      << "only the refusal is heard and felt";
  EXPECT_EQ(menu().lockedAnswer->shaking().get(), &shaken);
  bool moved = false;
  // Looks after every frame, since a shake passes through the rest position and a single look
  // could catch it there.
  for (int i = 0; i < 10; ++i) {
    frame();
    moved = moved || shaken.transform().localPosition().x != rest.x;
  }
  EXPECT_TRUE(moved) << "it shakes";
  EXPECT_EQ(shaken.transform().localPosition().y, rest.y) << "sideways only";
  if (look) {
    EXPECT_NE(look->colour, restColour) << "its look flashes";
  }
  if (c.hint) {
    EXPECT_TRUE(shown(c.hint));
    EXPECT_EQ(text(c.hint), c.hintText);
  }

  // Counted from the end of the ten sampled frames, so the shake has had about 0.2 s more than its
  // own length.
  runFor(LockedAnswer::kShakeSeconds);
  EXPECT_EQ(shaken.transform().localPosition(), rest) << "back where it was";
  if (look) {
    EXPECT_EQ(look->colour, restColour);
  }
  EXPECT_FALSE(menu().lockedAnswer->shaking());
  runFor(LockedAnswer::kHintSeconds);
  if (c.hint) {
    EXPECT_FALSE(shown(c.hint)) << "the hint goes";
  }
  // The timeline has not been cleared since the press, so the end of the shake and of the hint
  // must add no sound, haptic, store write or log line.
  EXPECT_EQ(timeline.entries.size(), 2u) << "nothing else happened meanwhile";
}

// Each vehicle's hint names the step just before it, even when earlier ones are undone too: on an
// empty store the plane asks for the subway, not the tutorial. Skin hints count the gap: 12 - 5 =
// 7 stars, and 6 - 5 = 1 takes the singular word. With 6 stars of 6 there is no gap, so the unlock
// button shakes and no hint is expected.
INSTANTIATE_TEST_SUITE_P(Locks, LockedAnswerTest,
                         ::testing::Values(LockedCase{"BusBeforeTheTutorial",
                                                      [](engine::MemoryPrefStore&) {},
                                                      {"butonPlay", "butonBus"},
                                                      "butonBus",
                                                      "lockedHintMap",
                                                      "WIN THE TUTORIAL FIRST"},
                                           LockedCase{"SubwayBeforeTheBusIsDone",
                                                      [](engine::MemoryPrefStore& p) { p.setInt(keys::kLvlBus, 1); },
                                                      {"butonPlay", "butonMetro"},
                                                      "butonMetro",
                                                      "lockedHintMap",
                                                      "FINISH BUS LEVEL 12 FIRST"},
                                           LockedCase{"PlaneBeforeTheSubwayIsDone",
                                                      [](engine::MemoryPrefStore&) {},
                                                      {"butonPlay", "butonAvion"},
                                                      "butonAvion",
                                                      "lockedHintMap",
                                                      "FINISH SUBWAY LEVEL 12 FIRST"},
                                           LockedCase{"ALevelWhoseLastIsNotDone",
                                                      [](engine::MemoryPrefStore& p) {
                                                        p.setInt(keys::kLvlBus, 1);
                                                        // Opens level 2 only; the hint for level 5 still
                                                        // names level 4, the one directly before it.
                                                        p.setInt(keys::controlLevel(1, 2), 1);
                                                      },
                                                      {"butonPlay", "butonBus", "level5"},
                                                      "level5",
                                                      "lockedHintLevel",
                                                      "FINISH LEVEL 4 FIRST"},
                                           LockedCase{"ASkinShortOfStars",
                                                      [](engine::MemoryPrefStore& p) {
                                                        p.setInt(keys::kGuardarBicho, 2);  // price 12
                                                        p.setInt(keys::kTotalEstrellas, 5);
                                                      },
                                                      {"butonPlay"},
                                                      "noDisponible",
                                                      "lockedHintSkin",
                                                      "7 MORE STARS"},
                                           LockedCase{"ASkinOneStarShort",
                                                      [](engine::MemoryPrefStore& p) {
                                                        p.setInt(keys::kGuardarBicho, 1);  // price 6
                                                        p.setInt(keys::kTotalEstrellas, 5);
                                                      },
                                                      {"butonPlay"},
                                                      "noDisponible",
                                                      "lockedHintSkin",
                                                      "1 MORE STAR"},
                                           LockedCase{"ASkinWithStarsEnoughButNotUnlocked",
                                                      [](engine::MemoryPrefStore& p) {
                                                        p.setInt(keys::kGuardarBicho, 1);
                                                        p.setInt(keys::kTotalEstrellas, 6);
                                                      },
                                                      {"butonPlay"},
                                                      "btnUnlock",
                                                      nullptr,
                                                      ""}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// The second press comes three frames (0.06 s) after the first, while the subway button is still
// shaking, so two answers compete for the same controller.
TEST_F(MenuSceneTest, ASecondLockedPressSettlesTheFirstAnswerAtOnce) {
  prefs.setInt(keys::kLvlBus, 1);
  start();
  tap("butonPlay");
  engine::SceneObject& metro = *world.findByName("butonMetro");
  engine::SceneObject& plane = *world.findByName("butonAvion");
  const engine::Vec3 metroRest = metro.transform().localPosition();
  tap("butonMetro");
  frames(3);
  tap("butonAvion");
  // Checked straight after the tap with no further frames: the first button must be back by the
  // end of the frame that handles the second press.
  EXPECT_EQ(metro.transform().localPosition(), metroRest);
  EXPECT_EQ(menu().lockedAnswer->shaking().get(), &plane);
  // Both buttons share one hint label, so the subway's "FINISH BUS LEVEL 12 FIRST" has to be
  // replaced.
  EXPECT_EQ(text("lockedHintMap"), "FINISH SUBWAY LEVEL 12 FIRST");
}

// The bus key is 1 and level 1 needs no key of its own, so both presses are accepted, and neither
// may start a shake or show a hint.
TEST_F(MenuSceneTest, AnOpenVehicleOrLevelGivesNoLockedAnswer) {
  prefs.setInt(keys::kLvlBus, 1);
  start();
  tap("butonPlay");
  tap("butonBus");
  EXPECT_FALSE(menu().lockedAnswer->shaking());
  EXPECT_FALSE(shown("lockedHintMap"));
  tap("level1");
  EXPECT_FALSE(menu().lockedAnswer->shaking());
  EXPECT_FALSE(shown("lockedHintLevel"));
}

}  // namespace
}  // namespace game::testing
