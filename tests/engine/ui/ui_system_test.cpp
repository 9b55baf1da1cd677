/*
 * Checks how the UI system lists, names, finds and presses widgets as the scene around them
 * changes. Several tests start from buildMenu(), whose tree has two widgets named Score and a
 * hidden panel, so that scene order, visibility and name clashes all matter; they then change
 * objects through the world and ask world.ui() again. The touch tests run frame by frame and read
 * the click counts that addButton() keeps. The last test looks only at the data held by the image
 * widgets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_world.h"

namespace engine::testing {
namespace {

using Names = std::vector<std::string>;

class UiSystemTest : public UiWorld {
 protected:
  /// Title (text), Menu panel { Play (button), Score (text), Settings panel (hidden) { Volume (slider),
  /// Score (text) } }, Gauge (image).
  void buildMenu() {
    world.createObject("Title").add<Text>(TextDef{.rect = {0, 1700, 1080, 200}, .text = "Germ Flick"});
    SceneObject& menu = world.createObject("Menu");
    addButton("Play", RectPx{340, 800, 400, 200}, &menu);
    menuScore = &menu.createChild("Score").add<Text>(TextDef{.text = "12"});
    SceneObject& settings = menu.createChild("Settings");
    settings.createChild("Volume").add<Slider>(SliderDef{.rect = {100, 500, 800, 100}});
    settings.createChild("Score").add<Text>(TextDef{.text = "hidden copy"});
    settings.setActive(false);
    world.createObject("Gauge").add<Image>(ImageDef{.picture = "gauge", .fillAmount = 0.5f});
  }
  // Set by buildMenu() to the Score directly under Menu and null before that. The name alone
  // cannot tell it from the Score under Settings.
  Text* menuScore = nullptr;
};

TEST_F(UiSystemTest, ListsWidgetsInSceneOrderAndOnlyShownOnesByName) {
  buildMenu();
  Names all;
  for (const Widget* w : world.ui().widgets()) all.push_back(w->name());
  EXPECT_EQ(all, (Names{"Title", "Play", "Score", "Volume", "Score", "Gauge"}));
  // Hiding Settings removes its Volume and Score here, though neither was hidden itself; widgets()
  // above still lists them.
  EXPECT_EQ(world.ui().shownWidgetNames(), (Names{"Title", "Play", "Score", "Gauge"}));
  EXPECT_EQ(world.ui().texts(), (StringPairs{{"Title", "Germ Flick"}, {"Score", "12"}}));

  world.findByName("Settings")->setActive(true);
  // Writes the public field without telling the UI system, so texts() has to read the current
  // string at each call.
  menuScore->text = "13";
  EXPECT_EQ(world.ui().texts(), (StringPairs{{"Title", "Germ Flick"}, {"Score", "13"}, {"Score", "hidden copy"}}));
}

TEST_F(UiSystemTest, AnObjectWithTwoWidgetsIsNamedOnce) {
  buildMenu();
  // A seventh widget, on the object that already has the button: the list counts it, while the
  // shown names give Play once.
  world.findByName("Play")->add<Image>(ImageDef{.rect = {340, 800, 400, 200}, .picture = "button"});
  EXPECT_EQ(world.ui().widgets().size(), 7u);
  EXPECT_EQ(world.ui().shownWidgetNames(), (Names{"Title", "Play", "Score", "Gauge"}));
}

// The widget list is kept between calls: after each kind of scene change it must read as a fresh
// walk of the scene would.
struct SceneChange {
  const char* name;
  void (*change)(World&);
  Names expected;
};

class UiSystemListTest : public UiSystemTest, public ::testing::WithParamInterface<SceneChange> {};

TEST_P(UiSystemListTest, TheListFollowsTheScene) {
  buildMenu();
  ASSERT_EQ(world.ui().widgets().size(), 6u);  // the list is made before the change
  GetParam().change(world);
  Names all;
  for (const Widget* w : world.ui().widgets()) all.push_back(w->name());
  EXPECT_EQ(all, GetParam().expected);
}

// Gauge is last at the root, so a new root object goes after it, and a new widget under Settings
// goes between the second Score and Gauge. Moving Title under Gauge places it after its new
// parent. Hiding Menu changes nothing, since the list includes hidden widgets.
INSTANTIATE_TEST_SUITE_P(
    Changes, UiSystemListTest,
    ::testing::Values(
        SceneChange{"widget_on_a_new_object",
                    [](World& w) { w.createObject("Badge").add<Image>(ImageDef{.picture = "badge"}); },
                    {"Title", "Play", "Score", "Volume", "Score", "Gauge", "Badge"}},
        SceneChange{"widget_under_a_hidden_panel",
                    [](World& w) { w.findByName("Settings")->createChild("Mute").add<Text>(TextDef{}); },
                    {"Title", "Play", "Score", "Volume", "Score", "Mute", "Gauge"}},
        SceneChange{"second_widget_on_an_object",
                    [](World& w) { w.findByName("Gauge")->add<Text>(TextDef{.text = "50%"}); },
                    {"Title", "Play", "Score", "Volume", "Score", "Gauge", "Gauge"}},
        SceneChange{"object_destroyed",
                    [](World& w) {
                      // Takes the whole subtree of Menu with it. A frame runs before the list is
                      // read, and only Title and Gauge remain.
                      w.destroy(*w.findByName("Menu"));
                      w.runFrame(FrameInput{.realSeconds = 0.02});
                    },
                    {"Title", "Gauge"}},
        SceneChange{"object_moved_to_the_end",
                    [](World& w) { w.findByName("Title")->setParent(w.findByName("Gauge")); },
                    {"Play", "Score", "Volume", "Score", "Gauge", "Title"}},
        SceneChange{"panel_hidden", [](World& w) { w.findByName("Menu")->setActive(false); },
                    {"Title", "Play", "Score", "Volume", "Score", "Gauge"}}),
    [](const ::testing::TestParamInfo<SceneChange>& change) { return std::string(change.param.name); });

TEST_F(UiSystemTest, FindPrefersAShownWidgetAndFiltersByType) {
  buildMenu();
  const auto* score = dynamic_cast<const Text*>(world.ui().find("Score"));
  ASSERT_NE(score, nullptr);
  EXPECT_EQ(score->text, "12");
  const Widget* volume = world.ui().find("Volume");
  ASSERT_NE(volume, nullptr) << "a hidden widget is found when it is the only one";
  EXPECT_FALSE(volume->shown());
  EXPECT_EQ(world.ui().find("Nobody"), nullptr);
  EXPECT_EQ(world.ui().find<Button>("Score"), nullptr);
  EXPECT_NE(world.ui().find<Button>("Play"), nullptr);

  // Swaps which Score is shown. The hidden one now comes first in scene order, so getting "hidden
  // copy" shows that visibility outranks order.
  menuScore->object().setActive(false);
  world.findByName("Settings")->setActive(true);
  const Text* found = world.ui().find<Text>("Score");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->text, "hidden copy");
}

TEST_F(UiSystemTest, TapByNameAtTheWidgetCentre) {
  buildMenu();
  Widget* play = world.ui().find("Play");
  ASSERT_NE(play, nullptr);
  // Play covers x 340..740 and y 800..1000, so the tap goes to (540, 900), down in one frame and
  // up in the next.
  tap(world.ui().centreOnScreen(*play));
  EXPECT_EQ(clicks["Play"], 1);
}

TEST_F(UiSystemTest, MovingAPanelMovesItsWidgets) {
  SceneObject& panel = world.createObject("Drawer");
  Button& open = addButton("Open", RectPx{0, 0, 100, 100}, &panel);
  panel.transform().setPosition({500, 300, 0});
  EXPECT_EQ(open.placedRect(), (RectPx{500, 300, 100, 100}));
  // No frame has run since the panel moved: the hit test has to work from the panel's current
  // position, which puts the button at x 500..600 and y 300..400.
  EXPECT_EQ(world.ui().hitTest({50, 50}), nullptr);
  EXPECT_EQ(world.ui().hitTest({550, 350}), &open);
  tap({550, 350});
  EXPECT_EQ(clicks["Open"], 1);
}

TEST_F(UiSystemTest, PressFollowsAWidgetThatMovesUnderTheFinger) {
  SceneObject& panel = world.createObject("Drawer");
  Button& open = addButton("Open", RectPx{0, 0, 100, 100}, &panel);
  down({50, 50});
  panel.transform().setPosition({500, 0, 0});
  // A frame without touches: the press has to be checked again against the button, now at x
  // 500..600, though the finger sent nothing.
  frame();
  EXPECT_FALSE(open.pressed()) << "the button slid away from a still finger";
  up({50, 50});
  EXPECT_EQ(clicks["Open"], 0);
}

TEST_F(UiSystemTest, LookOnlyWidgetsKeepTheirData) {
  // The starting amount is held to the same 0..1 limits as the setter: 3 becomes 1, and -1 below
  // becomes 0.
  Image& image = world.createObject("Fill").add<Image>(ImageDef{.picture = "bar", .fillAmount = 3});
  EXPECT_FLOAT_EQ(image.fillAmount(), 1);
  image.setFillAmount(-1);
  EXPECT_FLOAT_EQ(image.fillAmount(), 0);
  image.setFillAmount(0.25f);
  EXPECT_FLOAT_EQ(image.fillAmount(), 0.25f);
  image.picture = "bar_red";
  EXPECT_FALSE(image.takesPresses());

  RawImage& screen = world.createObject("Screen").add<RawImage>(RectPx{0, 0, 1080, 600});
  EXPECT_FALSE(screen.hasSource());
  screen.setTexture(7);
  EXPECT_EQ(screen.textureId(), 7u);
  EXPECT_EQ(screen.video(), nullptr);
  screen.clearSource();
  EXPECT_FALSE(screen.hasSource());
}

}  // namespace
}  // namespace engine::testing
