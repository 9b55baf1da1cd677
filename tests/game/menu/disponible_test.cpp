// The availability test's three states, decided from the total of stars and the unlock key,
// stars first; every call hides the unlock button and the message before anything else.

#include <optional>
#include <string>

#include "engine/core/scene_object.h"
#include "game/state/pref_keys.h"
#include "tests/game/menu/menu_fixture.h"

namespace game::testing {
namespace {

struct AvailabilityCase {
  const char* name;
  std::int32_t skin;
  std::int32_t price;
  std::int32_t stars;
  std::optional<std::int32_t> unlockKey;  ///< unwritten when empty
  // 0 means usable, 1 too few stars, and 2 enough stars but not unlocked.
  std::int32_t result;
};

class AvailabilityTest : public MenuSceneTest, public ::testing::WithParamInterface<AvailabilityCase> {};

TEST_P(AvailabilityTest, controlDisponibleSaysWhetherTheShownSkinMayBeUsed) {
  const AvailabilityCase& c = GetParam();
  // Makes the case's skin the one the menu opens on, so that controlDisponible judges it.
  prefs.setInt(keys::kGuardarBicho, c.skin);
  prefs.setInt(keys::kTotalEstrellas, c.stars);
  if (c.unlockKey) prefs.setInt(keys::bichoComprado(c.skin), *c.unlockKey);
  start([&c](controlMenu& m) { m.precio[static_cast<std::size_t>(c.skin)] = c.price; });
  controlMenu& m = menu();
  // Turns everything on by hand first; otherwise the checks below could pass on objects that were
  // hidden already.
  m.btnUnlock->object().setActive(true);
  m.noDisponible->object().setActive(true);
  engine::SceneObject& lock = *m.bicho()->child(0);
  lock.setActive(true);

  EXPECT_EQ(m.controlDisponible(), c.result);
  EXPECT_FALSE(shown("btnUnlock"));
  EXPECT_FALSE(shown("noDisponible"));
  // The lock goes only on result 0; with 1 or 2 it stays as it was set above.
  EXPECT_EQ(lock.activeSelf(), c.result != 0);
  EXPECT_EQ(m.mensajeNoDisponible(), "You need " + std::to_string(c.price));
  // Skin 0 has its key at 1 by now although its cases leave the key unwritten.
  EXPECT_EQ(prefs.getInt(keys::bichoComprado(c.skin)), c.skin == 0 ? 1 : c.unlockKey.value_or(0))
      << "the test writes no key";
}

// The star limit is inclusive: 12 stars meet a price of 12, while 11 give 1 even with the key set.
// Only a key of exactly 1 counts as unlocked, so 2 and -1 both give 2. Skin 0 priced at 1 gives 1
// for a player with no stars, because the stars are tested before its key.
INSTANTIATE_TEST_SUITE_P(States, AvailabilityTest,
                         ::testing::Values(AvailabilityCase{"OneStarShort", 2, 12, 11, 1, 1},
                                           AvailabilityCase{"NoStarsNoKey", 3, 20, 0, std::nullopt, 1},
                                           AvailabilityCase{"JustEnoughNotUnlocked", 2, 12, 12, std::nullopt, 2},
                                           AvailabilityCase{"JustEnoughUnlocked", 2, 12, 12, 1, 0},
                                           AvailabilityCase{"PlentyUnlocked", 7, 90, 108, 1, 0},
                                           AvailabilityCase{"AKeyOfTwo", 5, 45, 60, 2, 2},
                                           AvailabilityCase{"ANegativeKey", 5, 45, 60, -1, 2},
                                           AvailabilityCase{"FreeSkinOfANewPlayer", 0, 0, 0, std::nullopt, 0},
                                           AvailabilityCase{"ANegativePrice", 0, -3, 0, std::nullopt, 0},
                                           AvailabilityCase{"SkinZeroPricedAboveANewPlayer", 0, 1, 0, std::nullopt, 1},
                                           // The menu rebuilds a total below zero (here 0: no records) first.
                                           AvailabilityCase{"ANegativeTotalRebuiltFirst", 1, 0, -4, 1, 0}),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace game::testing
