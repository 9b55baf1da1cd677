// The title screen as the menu opens, Play with usable and unusable skins, and the moves home
// and back with the banner.

#include <string>
#include <vector>

#include "content/virus/skins.h"
#include "engine/core/scene_object.h"
#include "engine/media/headless_audio.h"
#include "game/state/pref_keys.h"
#include "tests/game/menu/menu_fixture.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// In the drawing order that screen() returns. withTitle() relies on "butonPlay" being last.
const std::vector<std::string> kTitleScreen{"titolInicio",  "estrellasActuals", "butonIzquierda",
                                            "butonDerecha", "seleccionado",     "butonPlay"};
const std::vector<std::string> kMapScreen{"fondoMapa",  "titolMapa",     "butonBus",   "butonMetro",
                                          "butonAvion", "butonTutorial", "butonInicio"};

// The cast is to a reference, so it throws std::bad_cast if the world's audio is not the headless
// kind.
std::vector<std::string> music(engine::World& world) {
  return dynamic_cast<engine::HeadlessAudio&>(world.audio()).playingMusic();
}

TEST_F(MenuSceneTest, AFreshStoreOpensOnTheTitleScreenWithSkinZeroAndEveryMapShut) {
  start();
  EXPECT_EQ(screen(), kTitleScreen);
  EXPECT_EQ(text("seleccionado"), "1/8");
  EXPECT_EQ(text("estrellasActuals"), "0");
  // The menu wrote this itself for the free skin: the store was empty before start().
  EXPECT_EQ(prefs.getInt(keys::bichoComprado(0)), 1);
  const ShownSkin skin = shownSkin(menu());
  ASSERT_NE(skin.copy, nullptr);
  EXPECT_EQ(skin.copy->name(), content::skinName(0));
  EXPECT_FALSE(skin.lockShown);
  EXPECT_FALSE(skin.burstShown);
  EXPECT_THAT(music(world), ElementsAre("soFondo"));
  EXPECT_EQ(picture("butonBus"), "bloquearBus");
  EXPECT_EQ(picture("butonMetro"), "bloquearMetro");
  EXPECT_EQ(picture("butonAvion"), "bloquearAvion");
  EXPECT_EQ(liveBanners(), 0u);
  EXPECT_THAT(spy.logLines(), IsEmpty());
}

// Opening the menu only shows the stored choice; the price is tested on Play. With 17 stars
// against a price of 65 and no unlock key there is still no lock look, message or unlock button.
TEST_F(MenuSceneTest, TheTotalOfStarsAndTheLastSkinChosenAreShownWithoutAnAvailabilityTest) {
  prefs.setInt(keys::kTotalEstrellas, 17);
  prefs.setInt(keys::kGuardarBicho, 6);  // price 65, never unlocked
  start();
  EXPECT_EQ(text("estrellasActuals"), "17");
  EXPECT_EQ(text("seleccionado"), "7/8");
  const ShownSkin skin = shownSkin(menu());
  ASSERT_NE(skin.copy, nullptr);
  EXPECT_EQ(skin.copy->name(), content::skinName(6));
  EXPECT_FALSE(skin.lockShown);
  EXPECT_FALSE(shown("noDisponible"));
  EXPECT_FALSE(shown("btnUnlock"));
}

struct StoredSkinCase {
  const char* name;
  std::int32_t stored;
  std::size_t logLines;
};

class StoredSkinTest : public MenuSceneTest, public ::testing::WithParamInterface<StoredSkinCase> {};

// Skins run from 0 to 7, so 8 is the first index out of range. Each bad value falls back to skin 0
// and is logged once; a stored 0 is a valid choice and logs nothing.
TEST_P(StoredSkinTest, ASkinTheCarouselDoesNotHoldShowsSkinZeroWithOneLogLine) {
  prefs.setInt(keys::kGuardarBicho, GetParam().stored);
  start();
  EXPECT_EQ(text("seleccionado"), "1/8");
  EXPECT_EQ(menu().controlBicho(), 0);
  ASSERT_NE(menu().bicho().get(), nullptr);
  EXPECT_EQ(menu().bicho()->name(), content::skinName(0));
  EXPECT_EQ(spy.logLines().size(), GetParam().logLines);
}

INSTANTIATE_TEST_SUITE_P(Stored, StoredSkinTest,
                         ::testing::Values(StoredSkinCase{"NeverChosen", 0, 0}, StoredSkinCase{"PastTheLast", 8, 1},
                                           StoredSkinCase{"FarPast", 1000, 1}, StoredSkinCase{"Negative", -1, 1}),
                         [](const auto& tested) { return std::string(tested.param.name); });

struct PlayCase {
  const char* name;
  std::int32_t skin;  ///< "GuardarBicho": the skin shown
  std::int32_t stars;
  std::int32_t unlockKey;
  std::vector<std::string> timeline;
  std::vector<std::string> screen;
  std::string message;
};

class PlayTest : public MenuSceneTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(PlayTest, PlayTestsTheShownSkin) {
  const PlayCase& c = GetParam();
  prefs.setInt(keys::kGuardarBicho, c.skin);
  prefs.setInt(keys::kTotalEstrellas, c.stars);
  // Skin 0 is left out so that the key the menu writes for it at the start is the one tested.
  if (c.skin != 0) prefs.setInt(keys::bichoComprado(c.skin), c.unlockKey);
  start();
  tap("butonPlay");
  EXPECT_EQ(timeline.entries, c.timeline);
  EXPECT_EQ(screen(), c.screen);
  EXPECT_EQ(text("noDisponible"), c.message);
  // The first expected widget tells the two outcomes apart: the title screen begins with
  // "titolInicio", the map screen with "fondoMapa".
  const bool usable = c.screen.front() == "fondoMapa";
  EXPECT_EQ(liveBanners(), usable ? 1u : 0u);
  EXPECT_EQ(shownSkin(menu()).lockShown, false);
}

// Inserts before the last entry, because what a refusal shows is drawn before Play:
// {"noDisponible"} ends the list with "seleccionado", "noDisponible", "butonPlay".
std::vector<std::string> withTitle(std::vector<std::string> extra) {
  std::vector<std::string> out = kTitleScreen;
  out.insert(out.end() - 1, extra.begin(), extra.end());
  return out;
}

// Play needs both enough stars for the price and an unlock key of exactly 1. A shortage of stars
// decides first: 29 of 30 gives the price message even with the key at 1, while 12 of 12 with the
// key at 0 gives the unlock button. With 90 stars a key of 2 still counts as not unlocked. A
// refusal writes nothing to the store.
INSTANTIATE_TEST_SUITE_P(
    Skins, PlayTest,
    ::testing::Values(
        PlayCase{"FreeSkinOfANewPlayer",
                 0,
                 0,
                 1,
                 {"pulse", "sound soBoton 0.5", "Bicho=0", "GuardarBicho=0"},
                 kMapScreen,
                 ""},
        PlayCase{"UnlockedAndPaidFor",
                 5,
                 50,
                 1,
                 {"pulse", "sound soBoton 0.5", "Bicho=5", "GuardarBicho=5"},
                 kMapScreen,
                 ""},
        PlayCase{"OneStarShort",
                 2,
                 11,
                 0,
                 {"refusal", "sound soBotoBloqueado 1"},
                 withTitle({"noDisponible"}),
                 "You need 12"},
        PlayCase{"UnlockedButTheTotalFellBelowThePrice",
                 4,
                 29,
                 1,
                 {"refusal", "sound soBotoBloqueado 1"},
                 withTitle({"noDisponible"}),
                 "You need 30"},
        PlayCase{
            "EnoughStarsNotUnlocked", 2, 12, 0, {"refusal", "sound soBotoBloqueado 1"}, withTitle({"btnUnlock"}), ""},
        PlayCase{
            "AnUnlockKeyOtherThanOne", 2, 90, 2, {"refusal", "sound soBotoBloqueado 1"}, withTitle({"btnUnlock"}), ""}),
    [](const auto& tested) { return std::string(tested.param.name); });

// The store holds no stars against a price of 6. tap() needs Play shown and on top, so the second
// press also proves that the first refusal did not hide or cover it.
TEST_F(MenuSceneTest, ARefusedPlayCanBeRepeatedAndShowsTheSameMessageOnce) {
  prefs.setInt(keys::kGuardarBicho, 1);
  start();
  tap("butonPlay");
  tap("butonPlay");
  EXPECT_EQ(screen(), withTitle({"noDisponible"}));
  EXPECT_EQ(text("noDisponible"), "You need 6");
  EXPECT_THAT(timeline.entries,
              ElementsAre("refusal", "sound soBotoBloqueado 1", "refusal", "sound soBotoBloqueado 1"));
}

TEST_F(MenuSceneTest, HomeRemovesTheBannerAndPlayShowsANewOne) {
  start();
  tap("butonPlay");
  ASSERT_EQ(liveBanners(), 1u);
  // Kept to tell a new banner from the old one shown again.
  const engine::BannerHandle first = ads.banners().front().handle;
  timeline.clear();

  tap("butonInicio");
  EXPECT_THAT(timeline.entries, ElementsAre("pulse", "sound soBoton 0.5"));
  EXPECT_EQ(screen(), kTitleScreen);
  EXPECT_EQ(liveBanners(), 0u);

  tap("butonPlay");
  ASSERT_EQ(liveBanners(), 1u);
  EXPECT_NE(ads.banners().front().handle, first);
  EXPECT_EQ(screen(), kMapScreen);
  // The fixture's ad network takes 0.5 s to load, so one second is enough.
  runFor(1);
  EXPECT_EQ(ads.banners().front().state, engine::BannerState::Loaded);
}

TEST_F(MenuSceneTest, BackFromALevelScreenReturnsToTheMapScreenWithTheBannerStillUp) {
  prefs.setInt(keys::kLvlBus, 1);
  start();
  tap("butonPlay");
  tap("butonBus");
  ASSERT_EQ(text("titolNivel"), "BUS");
  timeline.clear();
  tap("butonAtras");
  // Going back writes nothing, which is why the chosen map is still 1 in the store below.
  EXPECT_THAT(timeline.entries, ElementsAre("pulse", "sound soBoton 0.5"));
  EXPECT_EQ(screen(), kMapScreen);
  EXPECT_EQ(menu().titolNivel->text, "");
  EXPECT_EQ(liveBanners(), 1u);
  EXPECT_EQ(prefs.getInt(keys::kMapa), 1);
}

TEST_F(MenuSceneTest, AMapUnlockedWhileAwayWearsItsLookOnTheNextVisit) {
  start();
  tap("butonPlay");
  // Written while the menu is already running. The press does not read the key again, so the next
  // tap is still refused and the button keeps its locked picture.
  prefs.setInt(keys::kLvlBus, 1);
  tap("butonBus");
  // Only the last entry is compared, since the timeline was not cleared after Play.
  EXPECT_EQ(timeline.entries.back(), "sound soBotoBloqueado 1");
  EXPECT_EQ(picture("butonBus"), "bloquearBus");

  // Builds the scene anew with a controller that reads the key as it starts. It opens on the title
  // screen, hence the second Play.
  ASSERT_TRUE(world.loadScene("Menu"));
  frame();
  EXPECT_EQ(picture("butonBus"), "imagemBus");
  tap("butonPlay");
  tap("butonBus");
  EXPECT_EQ(text("titolNivel"), "BUS");
}

}  // namespace
}  // namespace game::testing
