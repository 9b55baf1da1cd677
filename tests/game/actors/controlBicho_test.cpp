/*
 * Checks which skin the display script copies beneath its object and where the copy lands. Each
 * case writes the stored choice before the scene starts, fills the script's template list while
 * the scene is being set up, and inspects the holder as soon as startScene returns, with no frame
 * run. A choice outside the list falls back to skin 0 with one log line, while an empty list
 * copies nothing and logs nothing.
 */
#include "game/menu/controlBicho.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/state/pref_keys.h"
#include "tests/support/world_fixture.h"

namespace game::testing {
namespace {

using engine::SceneObject;
using engine::Vec3;

/// Skin `i` is a template named "skin<i>" placed at (0, 1 + i, 2) with a child "model".
engine::SceneTemplate skin(int i) {
  return engine::SceneTemplate{.name = "skin" + std::to_string(i), .build = [i](SceneObject& root) {
                                 // The height differs per skin, so the position check also tells
                                 // the skins apart: skin 2 stands at y 3.
                                 root.transform().setLocalPosition({0, 1.0f + static_cast<float>(i), 2});
                                 root.createChild("model");
                               }};
}

struct SkinCase {
  const char* name;
  std::optional<int> stored;  ///< "Bicho", or unwritten
  int skins;
  int expectedSkin;  ///< -1: nothing is copied
  std::size_t logLines;
};

class SkinDisplayTest : public engine::testing::WorldFixture, public ::testing::WithParamInterface<SkinCase> {};

TEST_P(SkinDisplayTest, CopiesTheChosenSkinUnderItsObject) {
  const SkinCase& c = GetParam();
  if (c.stored) prefs.setInt(keys::kBicho, *c.stored);
  SceneObject* holder = nullptr;
  startScene("Joc", [&](engine::World& w) {
    holder = &w.createObject("holder");
    holder->transform().setPosition({10, 0, 0});
    holder->transform().setRotation(engine::eulerDegrees(0, 90, 0));
    auto& display = holder->add<controlBicho>();
    // The list is still empty when add returns, so the copy has to be made after that call but
    // before startScene is done.
    for (int i = 0; i < c.skins; ++i) display.bicho.push_back(skin(i));
  });

  EXPECT_EQ(spy.logLines().size(), c.logLines);
  if (c.expectedSkin < 0) {
    EXPECT_EQ(holder->childCount(), 0u);
    // With no child there is nothing further to inspect, and child(0) below needs one.
    return;
  }
  ASSERT_EQ(holder->childCount(), 1u);
  SceneObject& copy = *holder->child(0);
  EXPECT_EQ(copy.name(), "skin" + std::to_string(c.expectedSkin));
  EXPECT_NE(copy.findChild("model"), nullptr);
  // The template's placement is taken relative to the holder at (10, 0, 0), turned 90 degrees
  // about y (which carries +z to +x).
  const Vec3 at = copy.transform().position();
  // 10 from the holder plus the template's z of 2, which the turn carries onto x.
  EXPECT_NEAR(at.x, 12.0f, 1e-5f);
  EXPECT_NEAR(at.y, 1.0f + static_cast<float>(c.expectedSkin), 1e-5f);
  EXPECT_NEAR(at.z, 0.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Skins, SkinDisplayTest,
                         ::testing::Values(SkinCase{"InRange", 2, 3, 2, 0},
                                           SkinCase{"NeverChosen", std::nullopt, 3, 0, 0},
                                           SkinCase{"PastTheEnd", 3, 3, 0, 1}, SkinCase{"Negative", -1, 3, 0, 1},
                                           SkinCase{"NoSkins", 1, 0, -1, 0}),
                         [](const ::testing::TestParamInfo<SkinCase>& tested) {
                           return std::string(tested.param.name);
                         });

}  // namespace
}  // namespace game::testing
