// The map screen's locks and the level screen's open levels and stars, read from the store each
// time a map is opened, and the choice of a level.

#include <climits>
#include <string>
#include <vector>

#include "game/state/pref_keys.h"
#include "tests/game/menu/menu_fixture.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;

struct MapCase {
  const char* button;
  std::int32_t map;
  const char* title;
  const char* unlockKey;
  const char* openLook;
  const char* lockedLook;
};

// Map numbers do not follow the order of unlocking: the plane is map 2, yet its locked hint asks
// for the subway, which is map 3.
const MapCase kMaps[] = {
    {"butonBus", 1, "BUS", "lvlBus", "imagemBus", "bloquearBus"},
    {"butonAvion", 2, "AIRPLANE", "lvlAvio", "imagemAvion", "bloquearAvion"},
    {"butonMetro", 3, "SUBWAY", "lvlMetro", "imagemMetro", "bloquearMetro"},
};

class MapTest : public MenuSceneTest, public ::testing::WithParamInterface<MapCase> {
 protected:
  // Clears the timeline after Play, whose pulse, sound and store writes would otherwise come
  // before the entries a test compares.
  void openMapScreen() {
    tap("butonPlay");
    timeline.clear();
  }
};

TEST_P(MapTest, ALockedMapRefusesAndStaysOnTheMapScreen) {
  const MapCase& c = GetParam();
  prefs.setInt(c.unlockKey, 2);  // only 1 opens a map
  start();
  openMapScreen();
  EXPECT_EQ(picture(c.button), c.lockedLook);
  tap(c.button);
  EXPECT_THAT(timeline.entries, ElementsAre("refusal", "sound soBotoBloqueado 1"));
  EXPECT_TRUE(shown("fondoMapa"));
  EXPECT_FALSE(shown("fondoNivel"));
  EXPECT_EQ(menu().tips(), 0);
  // The timeline records log events too, and the press added none after openMapScreen() cleared
  // it, so this one line was logged earlier, while the scene started or on Play.
  EXPECT_THAT(spy.logLines(), ElementsAre("controlMenu: \"" + std::string(c.unlockKey) +
                                          "\" holds 2, outside 0 to 1; the map stays shut"));
}

TEST_P(MapTest, AnOpenMapShowsItsLevelScreenWithOnlyLevelOneOpenOnAFreshMap) {
  const MapCase& c = GetParam();
  prefs.setInt(c.unlockKey, 1);
  start();
  openMapScreen();
  EXPECT_EQ(picture(c.button), c.openLook);
  tap(c.button);
  EXPECT_THAT(timeline.entries, ElementsAre("pulse", "sound soBoton 0.5", "Mapa=" + std::to_string(c.map)));
  EXPECT_EQ(text("titolNivel"), c.title);
  EXPECT_EQ(menu().tips(), c.map);
  // In drawing order, as screen() gives it. Only level 1 adds a "texto" name, because a shut level
  // hides its number but keeps its star picture.
  std::vector<std::string> expected{"fondoNivel", "btnTips", "titolNivel", "butonAtras",
                                    "level1",     "texto1",  "estrella1"};
  for (int n = 2; n <= 12; ++n) {
    expected.push_back("level" + std::to_string(n));
    expected.push_back("estrella" + std::to_string(n));
  }
  EXPECT_EQ(screen(), expected);
  EXPECT_EQ(picture("level1"), "desbloquearNivel");
  for (int n = 2; n <= 12; ++n) {
    EXPECT_EQ(picture("level" + std::to_string(n)), "bloquearNivel") << n;
    EXPECT_EQ(picture("estrella" + std::to_string(n)), "fotoNoEstrella") << n;
  }
  EXPECT_EQ(picture("estrella1"), "fotoNoEstrella");
  // Play put the banner up; opening the level screen neither removes it nor adds another.
  EXPECT_EQ(liveBanners(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Maps, MapTest, ::testing::ValuesIn(kMaps),
                         [](const auto& tested) { return std::string(tested.param.button); });

/// One level of the bus as the store holds it and as the level screen must show it.
struct LevelCase {
  std::int32_t level;
  std::int32_t levelKey;  ///< "controlLevel1n" (not read for level 1)
  std::int32_t starsKey;  ///< "controlLevelEstrella1n"
  bool open;
  const char* stars;
};

// Stars show only when the level is open and the count is 1 to 3. Level 5 stores 4 and gets no
// stars rather than three; level 7 has 3 stars but a key of 2, so it is shut and shows none; level
// 1 is open although its key is 0.
const LevelCase kBusLevels[] = {
    {1, 0, 3, true, "fotoTresEstrella"},  {2, 1, 1, true, "fotoUnaEstrella"},  {3, 1, 2, true, "fotoDosEstrella"},
    {4, 1, 0, true, "fotoNoEstrella"},    {5, 1, 4, true, "fotoNoEstrella"},   {6, 1, -1, true, "fotoNoEstrella"},
    {7, 2, 3, false, "fotoNoEstrella"},   {8, 0, 3, false, "fotoNoEstrella"},  {9, 1, 3, true, "fotoTresEstrella"},
    {10, -1, 1, false, "fotoNoEstrella"}, {11, 1, 2, true, "fotoDosEstrella"}, {12, 1, 1, true, "fotoUnaEstrella"},
};

TEST_F(MenuSceneTest, EachLevelShowsItsLockAndStarsFromItsOwnKeys) {
  prefs.setInt(keys::kLvlBus, 1);
  for (const LevelCase& c : kBusLevels) {
    // Keys are joined without a separator, map first: "controlLevel1" + "12" is map 1, level 12.
    prefs.setInt("controlLevel1" + std::to_string(c.level), c.levelKey);
    prefs.setInt("controlLevelEstrella1" + std::to_string(c.level), c.starsKey);
  }
  prefs.setInt("controlLevel11", 0);   // level 1 is open whatever its key says
  prefs.setInt("controlLevel212", 1);  // keys of another map play no part
  start();
  tap("butonPlay");
  tap("butonBus");
  for (const LevelCase& c : kBusLevels) {
    const std::string n = std::to_string(c.level);
    SCOPED_TRACE("level " + n);
    EXPECT_EQ(menu().controlLevel(c.level), c.open);
    EXPECT_EQ(picture("level" + n), c.open ? "desbloquearNivel" : "bloquearNivel");
    EXPECT_EQ(shown("texto" + n), c.open);
    // Checked for shut levels too: text() ignores visibility, so the number must be set even while
    // its label is hidden.
    EXPECT_EQ(text("texto" + n), n);
    EXPECT_TRUE(shown("estrella" + n));
    EXPECT_EQ(picture("estrella" + n), c.stars);
  }
}

TEST_F(MenuSceneTest, EveryStoredValueTheGameNeverWritesIsLoggedWhenItsMapOpens) {
  prefs.setInt(keys::kLvlBus, 1);
  for (const LevelCase& c : kBusLevels) {
    prefs.setInt("controlLevel1" + std::to_string(c.level), c.levelKey);
    prefs.setInt("controlLevelEstrella1" + std::to_string(c.level), c.starsKey);
  }
  prefs.setInt("controlLevelEstrella23", -7);  // another map's records are not read
  start();
  tap("butonPlay");
  // Neither the start nor Play complains about a level's values; they are judged only when their
  // map is opened.
  EXPECT_THAT(spy.logLines(), ElementsAre());
  tap("butonBus");
  // One line for each bad value, by rising level. The key 0 of levels 1 and 8 is in range, and so
  // are the 3 stars kept for the shut levels 7 and 8, so those are silent.
  EXPECT_THAT(spy.logLines(),
              ElementsAre("controlMenu: \"controlLevelEstrella15\" holds 4, outside 0 to 3; the level shows no stars",
                          "controlMenu: \"controlLevelEstrella16\" holds -1, outside 0 to 3; the level shows no stars",
                          "controlMenu: \"controlLevel17\" holds 2, outside 0 to 1; the level stays shut",
                          "controlMenu: \"controlLevel110\" holds -1, outside 0 to 1; the level stays shut"));
}

// Counts out of range are dropped, not clamped: 4 gives 0, not 3. The two int limits check that
// the extremes go the same way.
TEST(controlEstrellaTest, KeepsOneToThreeStarsAndTurnsEverythingElseToNone) {
  const std::pair<std::int32_t, std::int32_t> cases[] = {{INT_MIN, 0}, {-1, 0}, {0, 0}, {1, 1},
                                                         {2, 2},       {3, 3},  {4, 0}, {INT_MAX, 0}};
  for (const auto& [stored, shownStars] : cases) EXPECT_EQ(controlMenu::controlEstrella(stored), shownStars) << stored;
}

// Both maps are shown through the same level widgets, so what the first left behind must be
// overwritten in both directions: level 2 is open with three stars on the bus and shut on the
// plane, level 5 the reverse.
TEST_F(MenuSceneTest, OpeningThePlaneAfterTheBusRebuildsEveryLevelFlag) {
  prefs.setInt(keys::kLvlBus, 1);
  prefs.setInt(keys::kLvlAvio, 1);
  prefs.setInt(keys::controlLevel(1, 2), 1);
  prefs.setInt(keys::controlLevelEstrella(1, 2), 3);
  prefs.setInt(keys::controlLevel(2, 5), 1);
  start();
  tap("butonPlay");
  tap("butonBus");
  EXPECT_TRUE(menu().controlLevel(2));
  EXPECT_FALSE(menu().controlLevel(5));
  tap("butonAtras");
  tap("butonAvion");
  EXPECT_EQ(text("titolNivel"), "AIRPLANE");
  EXPECT_FALSE(menu().controlLevel(2));
  EXPECT_TRUE(menu().controlLevel(5));
  EXPECT_EQ(picture("level2"), "bloquearNivel");
  EXPECT_EQ(picture("estrella2"), "fotoNoEstrella");
  EXPECT_FALSE(shown("texto2"));
  EXPECT_EQ(picture("level5"), "desbloquearNivel");
  EXPECT_TRUE(shown("texto5"));
  EXPECT_EQ(prefs.getInt(keys::kMapa), 2);
}

TEST_F(MenuSceneTest, ALockedLevelRefusesAndLeavesTheChosenLevelAsItWas) {
  prefs.setInt(keys::kLvlMetro, 1);
  // A marker unlike the level tapped below, so a stray write of 3 would show.
  prefs.setInt(keys::kLevel, 7);
  start();
  tap("butonPlay");
  tap("butonMetro");
  timeline.clear();
  tap("level3");
  EXPECT_THAT(timeline.entries, ElementsAre("refusal", "sound soBotoBloqueado 1"));
  EXPECT_EQ(prefs.getInt(keys::kLevel), 7);
  EXPECT_FALSE(shown("cargar"));
  // Gives 150 frames in which a load started by mistake could still change the scene.
  runFor(3);
  EXPECT_EQ(world.sceneName(), "Menu");
}

TEST_F(MenuSceneTest, AnOpenLevelIsWrittenAndStartsLoading) {
  prefs.setInt(keys::kLvlMetro, 1);
  prefs.setInt(keys::controlLevel(3, 11), 1);
  start();
  tap("butonPlay");
  tap("butonMetro");
  timeline.clear();
  tap("level11");
  EXPECT_THAT(timeline.entries, ElementsAre("pulse", "sound soBoton 0.5", "Level=11"));
  EXPECT_TRUE(shown("cargar"));
  // Opening the subway wrote this before the timeline was cleared, so it is checked in the store;
  // choosing a level must leave it alone.
  EXPECT_EQ(prefs.getInt(keys::kMapa), 3);
}

}  // namespace
}  // namespace game::testing
