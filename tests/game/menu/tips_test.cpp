// The tips panel of the map opened last, its tip videos on the video surface, and the surface
// hiding on the first frame tick after a video that was seen playing stops.

#include <string>
#include <vector>

#include "game/state/pref_keys.h"
#include "tests/game/menu/menu_fixture.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;

// One map's route to its tips: the button that opens the map, the key that unlocks it, the panel
// expected and two tip buttons on that panel.
struct PanelCase {
  const char* mapButton;
  const char* unlockKey;
  const char* panel;
  const char* firstTip;
  const char* secondTip;
};

class TipsPanelTest : public MenuSceneTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(TipsPanelTest, TheTipsButtonOpensThePanelOfTheMapOpenedLast) {
  const PanelCase& c = GetParam();
  // The map has to be unlocked before the scene starts, or the tap on its button would not open it
  // and the tips button would have no map to go by.
  prefs.setInt(c.unlockKey, 1);
  start();
  tap("butonPlay");
  tap(c.mapButton);
  timeline.clear();
  tap("btnTips");
  EXPECT_THAT(timeline.entries, ElementsAre("pulse", "sound soBoton 0.5"));
  // Wrapping c.panel in a std::string compares characters. Two const char* would compare
  // addresses. Exactly one of the three panels must be shown.
  for (const char* panel : {"tipsBus", "tipsAvio", "tipsMetro"}) EXPECT_EQ(shown(panel), panel == std::string(c.panel));
  EXPECT_TRUE(shown(c.firstTip));
  EXPECT_TRUE(shown(c.secondTip));
  EXPECT_TRUE(shown("btnCerrarTips"));
  // The panel keeps taps off the level screen beneath it.
  auto* level1 = world.ui().find<engine::Button>("level1");
  // Asks which widget would take a touch at the centre of level1. The button still exists beneath
  // the panel, so the check is on who wins the hit, not on visibility.
  EXPECT_NE(world.ui().hitTest(world.ui().centreOnScreen(*level1)), level1);

  tap("btnCerrarTips");
  EXPECT_FALSE(shown(c.panel));
  EXPECT_FALSE(shown("btnCerrarTips"));
  EXPECT_TRUE(shown("btnTips"));
}

INSTANTIATE_TEST_SUITE_P(
    Maps, TipsPanelTest,
    ::testing::Values(PanelCase{"butonBus", "lvlBus", "tipsBus", "tipsMascaraBus", "tipsViento"},
                      PanelCase{"butonAvion", "lvlAvio", "tipsAvio", "tipsMascaraAvio", "tipsAzafata"},
                      PanelCase{"butonMetro", "lvlMetro", "tipsMetro", "tipsRevisor", "tipsFumigator"}),
    [](const auto& tested) { return std::string(tested.param.panel); });

// Calls the click handlers directly, as no map is opened to reach the button through. The close
// button must appear even when no panel does, and closing must hide it again.
TEST_F(MenuSceneTest, BeforeAnyMapWasOpenedTheTipsButtonShowsOnlyTheCloseButton) {
  start();
  menu().OnClickTips();
  EXPECT_TRUE(shown("btnCerrarTips"));
  for (const char* panel : {"tipsBus", "tipsAvio", "tipsMetro"}) EXPECT_FALSE(shown(panel)) << panel;
  menu().OnclickCerrarTips();
  EXPECT_FALSE(shown("btnCerrarTips"));
}

// Metro is opened first and the plane second, so a panel chosen by the first map, or one left over
// from it, would fail here.
TEST_F(MenuSceneTest, TheLastMapOpenedDecidesThePanel) {
  prefs.setInt(keys::kLvlMetro, 1);
  prefs.setInt(keys::kLvlAvio, 1);
  start();
  tap("butonPlay");
  tap("butonMetro");
  tap("butonAtras");
  tap("butonAvion");
  tap("btnTips");
  EXPECT_TRUE(shown("tipsAvio"));
  EXPECT_FALSE(shown("tipsMetro"));
}

class TipVideoTest : public MenuSceneTest {
 protected:
  // Ends by clearing the timeline, so a test sees just the entries of its own taps.
  void openBusTips() {
    prefs.setInt(keys::kLvlBus, 1);
    start();
    tap("butonPlay");
    tap("butonBus");
    tap("btnTips");
    timeline.clear();
  }
  engine::VideoPlayer& player() { return *menu().videoPlayer; }
  /// The name of the clip on the player; empty when it holds none.
  std::string clipName() {
    const engine::VideoClip* clip = player().clip();
    return clip ? clip->name : "";
  }
};

TEST_F(TipVideoTest, TheSurfaceHidesOnTheFirstFrameAfterThePlayingVideoStops) {
  openBusTips();
  tap("tipsViento");
  EXPECT_THAT(timeline.entries, ElementsAre("pulse", "sound soBoton 0.5"));
  ASSERT_NE(player().clip(), nullptr);
  EXPECT_EQ(clipName(), "tipsViento");
  EXPECT_TRUE(player().isPlaying());
  EXPECT_TRUE(shown("videoTips"));
  EXPECT_TRUE(menu().enPlay);

  int framesPlayed = 0;
  // The cap of 1000 frames ends the loop if the player fails to stop. The duration check below
  // then reports it.
  while (player().isPlaying() && framesPlayed < 1000) {
    EXPECT_TRUE(shown("videoTips"));
    frame();
    ++framesPlayed;
  }
  EXPECT_NEAR(framesPlayed * kFrame, 8.0, 2 * kFrame) << "the wind clip lasts 8 seconds";
  EXPECT_TRUE(shown("videoTips")) << "the frame tick ran before the player stopped";
  // On the frame that ended the clip, the menu's tick still saw it playing. This further tick is
  // the first to find it stopped, and it hides the surface.
  frame();
  EXPECT_FALSE(shown("videoTips"));
  EXPECT_FALSE(menu().enPlay);
  EXPECT_TRUE(shown("tipsBus"));
}

TEST_F(TipVideoTest, AClipNotYetStartedKeepsTheSurfaceUp) {
  openBusTips();
  tap("tipsMascaraBus");
  // Pausing and clearing enPlay puts the menu in the state of a clip that was chosen but has not
  // been seen playing. The 12 seconds that follow outlast the 9-second clip, so elapsed time alone
  // must not hide the surface.
  player().pause();  // still being prepared
  menu().enPlay = false;
  runFor(12);
  EXPECT_TRUE(shown("videoTips"));
  player().play();
  runFor(9.1);
  EXPECT_FALSE(shown("videoTips"));
}

TEST_F(TipVideoTest, AnotherTipWhileOnePlaysRestartsTheSurfacesClock) {
  openBusTips();
  tap("tipsViento");
  // Six seconds into the 8-second clip, the second tap starts a 9-second one. At 8.5 seconds it
  // still plays, though the first clip would have ended long before; at 9.1 it is over and the
  // surface is gone.
  runFor(6);
  tap("tipsMascaraBus");
  EXPECT_EQ(clipName(), "tipsMascaraBus");
  runFor(8.5);
  EXPECT_TRUE(shown("videoTips")) << "the bus masks clip lasts 9 seconds";
  runFor(0.6);
  EXPECT_FALSE(shown("videoTips"));
}

TEST_F(TipVideoTest, EachTipButtonPlaysItsOwnClip) {
  // The number is the clip's position in videoClip, so reordering that list breaks the pairs. The
  // clip must also carry the name of its button.
  const std::pair<const char*, std::int32_t> buttons[] = {{"tipsMascaraBus", 0},  {"tipsViento", 1},
                                                          {"tipsFumigator", 2},   {"tipsRevisor", 3},
                                                          {"tipsMascaraAvio", 4}, {"tipsAzafata", 5}};
  start();
  ASSERT_EQ(menu().videoClip.size(), 6u);
  for (const auto& [name, index] : buttons) {
    engine::Button* button = world.ui().find<engine::Button>(name);
    ASSERT_NE(button, nullptr) << name;
    // With no map opened, the button and its panel are switched on by hand so the tap can reach
    // it. The panel goes off again after the checks, which keeps it from covering the next button.
    button->object().setActive(true);
    button->object().parent()->setActive(true);
    tap(name);
    ASSERT_NE(player().clip(), nullptr);
    EXPECT_EQ(clipName(), menu().videoClip[static_cast<std::size_t>(index)].name) << name;
    EXPECT_EQ(clipName(), name);
    button->object().parent()->setActive(false);
  }
}

}  // namespace
}  // namespace game::testing
