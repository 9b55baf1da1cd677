// The loading screen: the chosen level's targets and times, the music, the banner, and the load
// of "Joc" two seconds later; a level the table does not hold goes back to the title screen.

#include <string>
#include <vector>

#include "engine/media/headless_audio.h"
#include "engine/ui/ui_system.h"
#include "game/state/pref_keys.h"
#include "tests/game/menu/menu_fixture.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The order must match LoadingCase::labels, since the test pairs the two by index.
const char* const kLabels[] = {"tLevel1", "tLevel2", "tLevel3", "tTiempo1", "tTiempo2", "tTiempo3"};

std::vector<std::string> music(engine::World& world) {
  // The cast to a reference throws std::bad_cast if the world runs with another kind of audio, so
  // a wrong setup cannot pass as silence.
  return dynamic_cast<engine::HeadlessAudio&>(world.audio()).playingMusic();
}

struct LoadingCase {
  const char* name;
  std::int32_t map;
  std::int32_t level;
  // The preference that opens the vehicle's button on the map; the test sets it to 1 because a new
  // player has only the tutorial open.
  const char* unlockKey;
  const char* mapButton;
  std::vector<std::string> labels;  ///< tLevel1..3, then tTiempo1..3
};

class LoadingTest : public MenuSceneTest, public ::testing::WithParamInterface<LoadingCase> {};

TEST_P(LoadingTest, ShowsTheLevelsTargetsAndTimesAndLoadsTheGameTwoSecondsLater) {
  const LoadingCase& c = GetParam();
  prefs.setInt(c.unlockKey, 1);
  prefs.setInt(keys::controlLevel(c.map, c.level), 1);
  start();
  tap("butonPlay");
  tap(c.mapButton);
  // The banner is up on the level screen, which gives the later check for zero banners something
  // to prove.
  ASSERT_EQ(liveBanners(), 1u);
  stampTimeline(true);
  tap("level" + std::to_string(c.level));
  const double clicked = now();

  EXPECT_TRUE(shown("cargar"));
  EXPECT_TRUE(shown("fondoNivel")) << "the level screen stays beneath the loading screen";
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_TRUE(shown(kLabels[i])) << kLabels[i];
    EXPECT_EQ(text(kLabels[i]), c.labels[i]) << kLabels[i];
  }
  EXPECT_THAT(music(world), ElementsAre("soLoading"));
  EXPECT_EQ(liveBanners(), 0u);
  // The loading screen takes the taps meant for the screen beneath it.
  auto* back = world.ui().find<engine::Button>("butonAtras");
  // The back button still exists under the loading screen, so a hit test at its centre must find
  // something else.
  EXPECT_NE(world.ui().hitTest(world.ui().centreOnScreen(*back)), back);

  // Stops 0.04 before the load is due, then runs to 0.02 after it, so both an early and a late
  // load fail.
  runFor(controlMenu::kLoadingSeconds - 0.04);
  EXPECT_EQ(world.sceneName(), "Menu");
  runFor(0.06);
  EXPECT_EQ(world.sceneName(), "Joc");
  ASSERT_FALSE(timeline.entries.empty());
  const std::string& loaded = timeline.entries.back();
  EXPECT_THAT(loaded, HasSubstr("scene Joc"));
  // The entry starts with its time stamp, which std::stod reads up to the space.
  const double loadedAt = std::stod(loaded);
  EXPECT_NEAR(loadedAt - clicked, controlMenu::kLoadingSeconds, kFrame + 1e-6);
  EXPECT_EQ(prefs.getInt(keys::kMapa), c.map);
  EXPECT_EQ(prefs.getInt(keys::kLevel), c.level);
}

// The cases give the map ids: 1 is the bus, 2 the plane and 3 the metro. For Bus1 the targets are
// 2, 2 and 3 and the times 60, 40 and 30.
INSTANTIATE_TEST_SUITE_P(
    Levels, LoadingTest,
    ::testing::Values(LoadingCase{"Bus1", 1, 1, "lvlBus", "butonBus", {"2", "2", "3", "60", "40", "30"}},
                      LoadingCase{"Metro7", 3, 7, "lvlMetro", "butonMetro", {"8", "9", "9", "60", "100", "90"}},
                      LoadingCase{"Plane12", 2, 12, "lvlAvio", "butonAvion", {"13", "13", "13", "150", "150", "150"}}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(MenuSceneTest, TheTutorialButtonWritesItsKeysAndLoadsWithoutTheTargetLabels) {
  prefs.setInt(keys::kLvlBus, 1);
  prefs.setInt(keys::kTutorial, 1);
  start();
  tap("butonPlay");
  // Leaves the map key at 1, so the tutorial button has a real value to overwrite with 0.
  tap("butonBus");  // "Mapa" 1
  tap("butonAtras");
  timeline.clear();
  tap("butonTutorial");
  // The list is checked in order: the three keys are written before the button sound plays.
  EXPECT_THAT(timeline.entries, ElementsAre("pulse", "Mapa=0", "Level=1", "Tutorial=0", "sound soBoton 0.5"));
  EXPECT_TRUE(shown("cargar"));
  EXPECT_TRUE(shown("fondoMapa"));
  for (const char* label : kLabels) EXPECT_FALSE(shown(label)) << label;
  // Written behind the hidden labels all the same: the tutorial's record.
  EXPECT_EQ(menu().tLevel3->text, "1");
  EXPECT_EQ(menu().tTiempo1->text, "60");
  EXPECT_EQ(liveBanners(), 0u);
  runFor(controlMenu::kLoadingSeconds + 0.02);
  EXPECT_EQ(world.sceneName(), "Joc");
  EXPECT_EQ(prefs.getInt(keys::kMapa), 0);
  EXPECT_EQ(prefs.getInt(keys::kLevel), 1);
  EXPECT_EQ(prefs.getInt(keys::kTutorial), 0);
}

TEST_F(MenuSceneTest, NothingCancelsTheLoadOnceStarted) {
  start();
  tap("butonPlay");
  tap("butonTutorial");
  runFor(1);
  // Called directly because the loading screen would catch a real tap. With the runs of 1 and 1.02
  // seconds around it, the load must still come at its two seconds.
  menu().OnClickInicio();  // as if a tap reached the screen beneath
  runFor(1.02);
  EXPECT_EQ(world.sceneName(), "Joc");
}

struct BadLevelCase {
  const char* name;
  std::int32_t map;
  std::int32_t level;
};

class BadLevelTest : public MenuSceneTest, public ::testing::WithParamInterface<BadLevelCase> {};

TEST_P(BadLevelTest, ALevelTheTableDoesNotHoldGoesBackToTheTitleScreen) {
  const BadLevelCase& c = GetParam();
  prefs.setInt(keys::kLvlBus, 1);
  start();
  tap("butonPlay");
  tap("butonBus");
  // Forgets the log lines of the setup, so the single line expected below comes from the rejected
  // level.
  spy.clear();
  // The keys are overwritten behind the menu's back and cargarMapa is called directly, as a way to
  // hand it ids that the taps above did not choose.
  prefs.setInt(keys::kMapa, c.map);
  prefs.setInt(keys::kLevel, c.level);
  menu().cargarMapa();
  frame();
  EXPECT_EQ(spy.logLines().size(), 1u);
  // The comparison covers the whole screen in order, so an element left over from the level or
  // loading screen fails it too.
  EXPECT_EQ(screen(), (std::vector<std::string>{"titolInicio", "estrellasActuals", "butonIzquierda", "butonDerecha",
                                                "seleccionado", "butonPlay"}));
  EXPECT_THAT(music(world), ElementsAre("soFondo"));
  EXPECT_EQ(liveBanners(), 0u);
  // Longer than the loading wait, which shows that no load was left pending after the return to
  // the title screen.
  runFor(3);
  EXPECT_EQ(world.sceneName(), "Menu");
}

// Covers a map above the metro's 3, a level above 12, level 0, a negative map, and map 0, where
// level 1 is the tutorial but level 2 is not in the table.
INSTANTIATE_TEST_SUITE_P(Ids, BadLevelTest,
                         ::testing::Values(BadLevelCase{"MapFour", 4, 1}, BadLevelCase{"LevelThirteen", 1, 13},
                                           BadLevelCase{"TutorialLevelTwo", 0, 2}, BadLevelCase{"LevelZero", 2, 0},
                                           BadLevelCase{"Negative", -1, 3}),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace game::testing
